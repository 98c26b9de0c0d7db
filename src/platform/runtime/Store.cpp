#include "platform/runtime/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

namespace zubrix {
namespace {

constexpr const char* EXTENSION = ".sqlite";
constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr mode_t OWNER_ONLY_FILE = 0600;
constexpr const char* JOURNAL_SUFFIX = "-journal";
constexpr const char* SET_ASIDE_MARK = ".damaged-";

// One connection, open for one read or one write of the whole store.
class Database {
public:
    Database(const std::string& path, bool writable) : path(path) {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail("open");
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // A replaced value is overwritten, not left in free space: the device identifier is a credential.
        if (writable) execute("PRAGMA secure_delete = ON");
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { sqlite3_close(db); }

    void execute(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("use");
    }

    Store::Properties readAll() {
        Store::Properties properties;
        // A store whose first flush failed has no table yet.
        Statement table(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'properties'");
        if (!table.step()) return properties;
        Statement select(*this, "SELECT key, value FROM properties");
        while (select.step()) {
            const auto* key = static_cast<const char*>(sqlite3_column_blob(select.statement, 0));
            const auto* value = static_cast<const char*>(sqlite3_column_blob(select.statement, 1));
            properties.emplace(std::string(key ? key : "", sqlite3_column_bytes(select.statement, 0)),
                               std::string(value ? value : "", sqlite3_column_bytes(select.statement, 1)));
        }
        return properties;
    }

    // All or nothing: on any failure the transaction is rolled back and the file is as it was.
    void replaceAll(const Store::Properties& properties) {
        execute("CREATE TABLE IF NOT EXISTS properties (key BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL)");
        execute("BEGIN IMMEDIATE");
        try {
            execute("DELETE FROM properties");
            Statement insert(*this, "INSERT INTO properties (key, value) VALUES (?, ?)");
            for (const auto& [key, value] : properties) {
                insert.bind(1, key);
                insert.bind(2, value);
                insert.step();
                if (sqlite3_reset(insert.statement) != SQLITE_OK) fail("use");
            }
            execute("COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    struct Statement {
        Database& database;
        sqlite3_stmt* statement = nullptr;

        Statement(Database& database, const char* sql) : database(database) {
            if (sqlite3_prepare_v2(database.db, sql, -1, &statement, nullptr) != SQLITE_OK)
                database.fail("read");
        }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement() { sqlite3_finalize(statement); }

        void bind(int index, const std::string& blob) {
            if (sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_STATIC) != SQLITE_OK)
                database.fail("use");
        }

        // True while there is a row to read.
        bool step() {
            const int result = sqlite3_step(statement);
            if (result == SQLITE_ROW) return true;
            if (result != SQLITE_DONE) database.fail("use");
            return false;
        }
    };

    [[noreturn]] void fail(const char* what) {
        const auto message =
            fmt::format("Cannot {} the store {}: {}", what, path, db ? sqlite3_errmsg(db) : "no memory");
        const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_NOMEM;
        // The statements here are fixed, so a plain error comes from the file itself, such as a format number
        // that this SQLite does not know.
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_FORMAT)
            throw StoreDamaged(message);
        throw IoError(message);
    }

    std::string path;
    sqlite3* db = nullptr;
};

std::string pathOf(const std::string& name) {
    const auto path = Files::resolve(Folders::storage(), name + EXTENSION);
    if (!path || name.empty() || name.find('/') != std::string::npos)
        throw IoError(fmt::format("No store can be named \"{}\"", name));
    return *path;
}

// Local time, as the player would name the day: 20261230-141500.
std::string dateStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void moveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw IoError(fmt::format("Cannot move {} to {}: {}", from, to, std::strerror(errno)));
}

// Made before SQLite opens it, so that it never exists with wider permissions; SQLite gives its journal the
// same.
void createOwnerOnly(const std::string& path) {
    Files::makeFolder(Folders::storage());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, OWNER_ONLY_FILE);
    if (fd < 0) throw IoError(fmt::format("Cannot create the store {}", path));
    ::close(fd);
}

}  // namespace

std::string Store::fileOf(const std::string& name) {
    return pathOf(name);
}

std::string Store::setAside(const std::string& name) {
    const std::string path = pathOf(name);
    const std::string stem = path + SET_ASIDE_MARK + dateStamp();
    std::string aside = stem;
    for (int copy = 2; Files::isFile(aside) || Files::isFile(aside + JOURNAL_SUFFIX); ++copy)
        aside = fmt::format("{}-{}", stem, copy);
    // The journal goes first: left behind, it would be played back into the fresh store.
    const std::string journal = path + JOURNAL_SUFFIX;
    if (Files::isFile(journal)) moveFile(journal, aside + JOURNAL_SUFFIX);
    moveFile(path, aside);
    return aside;
}

Store::Store(const std::string& name) : path(pathOf(name)) {
    if (!Files::isFile(path)) {
        if (Files::isFolder(path))
            throw IoError(fmt::format("Cannot open the store {}: it is a folder", path));
        return;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && static_cast<std::uint64_t>(status.st_size) > MAX_FILE_BYTES)
        throw IoError(
            fmt::format("Cannot open the store {}: it is larger than {} bytes", path, MAX_FILE_BYTES));
    // A journal left by a write that was cut short is rolled back before the read, which a connection that
    // may not write cannot do: it would refuse the whole store.
    properties = Database(path, Files::isFile(path + JOURNAL_SUFFIX)).readAll();
}

void Store::flush() {
    if (!Files::isFile(path)) createOwnerOnly(path);
    Database(path, true).replaceAll(properties);
}

void Store::clear() {
    properties.clear();
    if (Files::isFile(path)) Database(path, true).replaceAll(properties);
}

}  // namespace zubrix
