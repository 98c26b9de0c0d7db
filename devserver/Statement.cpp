#include "devserver/Statement.h"

#include <stdexcept>

#include <fmt/format.h>
#include <sqlite3.h>

namespace zubrix::devserver {

Statement::Statement(sqlite3* db, const char* sql) : db(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) fail();
}

Statement::~Statement() {
    sqlite3_finalize(statement);
}

void Statement::execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("state: " + text);
    }
}

bool Statement::step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) fail();
    return false;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
    const auto* data = sqlite3_column_text(statement, column);
    return data ? std::string(reinterpret_cast<const char*>(data), sqlite3_column_bytes(statement, column))
                : std::string();
}

Bytes Statement::blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    return data ? Bytes(data, data + sqlite3_column_bytes(statement, column)) : Bytes();
}

void Statement::fail() const {
    throw std::runtime_error(fmt::format("state: {}", sqlite3_errmsg(db)));
}

void Statement::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value)));
}

void Statement::bindOne(int index, std::string_view value) {
    check(
        sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void Statement::bindOne(int index, ByteView value) {
    check(
        sqlite3_bind_blob(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
}

void Statement::check(int result) const {
    if (result != SQLITE_OK) fail();
}

}  // namespace zubrix::devserver
