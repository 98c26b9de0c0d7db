#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "FailingDisk.h"
#include "TemporaryFolder.h"
#include "platform/core/Services.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"

namespace zubrix {
namespace {

struct StoreTest : testing::Test {
    TemporaryFolder folder;

    void SetUp() override { Folders::setDataFolder(folder.path()); }
    void TearDown() override { resetServices(); }

    std::string fileOf(const std::string& name) const { return Folders::storage() + "/" + name + ".sqlite"; }

    static void store(const std::string& name, const Store::Properties& properties) {
        Store written(name);
        written.data() = properties;
        written.flush();
    }
};

TEST_F(StoreTest, KeepsTextsAndBytesAcrossRunsInAnOwnerOnlyFile) {
    Store store("z2d_storage");
    EXPECT_TRUE(store.data().empty());
    store.data()["uiid"] = "0f0e";
    store.data()["raw"] = std::string("\0\xFF\x80 end", 7);
    EXPECT_FALSE(Files::isFolder(Folders::storage()));
    store.flush();

    struct stat status {};
    ASSERT_EQ(::stat(fileOf("z2d_storage").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(Store("z2d_storage").data(), store.data());
    EXPECT_TRUE(Store("z2d_lasthost").data().empty());

    store.clear();
    EXPECT_TRUE(store.data().empty());
    EXPECT_TRUE(Store("z2d_storage").data().empty());
}

TEST_F(StoreTest, AFlushThatFailsPartWayWritesNothing) {
    Store store("s");
    store.data() = {{"a", "1"}, {"b", "2"}};
    store.flush();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(fileOf("s").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON properties WHEN NEW.key = CAST('c' AS BLOB) "
                         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    store.data() = {{"a", "changed"}, {"c", "3"}};
    EXPECT_THROW(store.flush(), IoError);
    EXPECT_EQ(Store("s").data(), (Store::Properties{{"a", "1"}, {"b", "2"}}));
}

TEST_F(StoreTest, ADiskThatFillsUpOrTurnsReadOnlyRefusesTheFlushAndKeepsWhatWasWritten) {
    for (const auto fault : {FailingDisk::Fault::FULL, FailingDisk::Fault::READ_ONLY}) {
        FailingDisk disk(Folders::storage());
        Store store("s");
        store.data() = {{"uiid", "first"}};
        store.flush();

        disk.set(fault);
        store.data()["uiid"] = "second";
        EXPECT_THROW(store.flush(), IoError);
        Store fresh("fresh");
        fresh.data()["k"] = "v";
        EXPECT_THROW(fresh.flush(), IoError);
        EXPECT_EQ(Store("s").data().at("uiid"), "first");

        disk.set(FailingDisk::Fault::NONE);
        store.flush();
        EXPECT_EQ(Store("s").data().at("uiid"), "second");
        Files::remove(Folders::storage());
    }
}

TEST_F(StoreTest, ADamagedFileIsToldApartAndSetAsideUnderADatedName) {
    store("s", {{"k", "v"}});
    Files::write(fileOf("s"), toBytes(std::string(4096, 'x')));
    EXPECT_THROW(Store("s"), StoreDamaged);
    EXPECT_THROW(
        {
            Store blind("s");
            blind.flush();
        },
        StoreDamaged);

    Files::write(fileOf("s") + "-journal", toBytes("a journal of the damaged file"));
    const std::string aside = Store::setAside("s");
    EXPECT_TRUE(aside.starts_with(fileOf("s") + ".damaged-20")) << aside;
    EXPECT_EQ(Files::readText(aside), std::string(4096, 'x'));
    EXPECT_TRUE(Files::isFile(aside + "-journal"));
    EXPECT_FALSE(Files::isFile(fileOf("s") + "-journal"));
    EXPECT_TRUE(Store("s").data().empty());
    store("s", {{"k", "again"}});
    EXPECT_EQ(Store("s").data().at("k"), "again");

    // A second damage within the same second keeps both files.
    Files::write(fileOf("s"), toBytes(std::string(4096, 'y')));
    const std::string second = Store::setAside("s");
    EXPECT_NE(second, aside);
    EXPECT_EQ(Files::readText(aside), std::string(4096, 'x'));
    EXPECT_EQ(Files::readText(second), std::string(4096, 'y'));
    EXPECT_THROW(Store::setAside("never-made"), IoError);
}

TEST_F(StoreTest, AStoreDamagedInItsHeaderOrItsPagesIsToldApartWhateverSQLiteCallsIt) {
    // One byte of a well-formed store, as SQLite words each: not a store, a malformed one, and a format
    // number that it does not know.
    const struct {
        std::size_t offset;
        char value;
    } damages[] = {{0, 'u'}, {100, 0x0A}, {47, 0x39}};
    for (const auto& [offset, value] : damages) {
        SCOPED_TRACE(offset);
        store("s", {{"uiid", "kept"}});
        Bytes file = Files::read(fileOf("s"));
        file.at(offset) = static_cast<std::uint8_t>(value);
        Files::write(fileOf("s"), file);
        EXPECT_THROW(Store("s"), StoreDamaged);
        Files::remove(fileOf("s"));
    }
}

TEST_F(StoreTest, AWriteCutShortIsRolledBackByTheNextRead) {
    store("s", {{"uiid", "kept"}});
    // The files as a kill in the middle of a write leaves them: the journal still beside the store.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(fileOf("s").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 1; BEGIN; UPDATE properties SET value = zeroblob(100000); "
                           "INSERT INTO properties VALUES (CAST('more' AS BLOB), zeroblob(100000))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(Files::isFile(fileOf("s") + "-journal"));
    Files::write(fileOf("cut"), Files::read(fileOf("s")));
    Files::write(fileOf("cut") + "-journal", Files::read(fileOf("s") + "-journal"));
    sqlite3_close(db);

    EXPECT_EQ(Store("cut").data(), (Store::Properties{{"uiid", "kept"}}));
}

TEST_F(StoreTest, AStoreThatCannotBeOpenedThrows) {
    Files::makeFolder(fileOf("folder"));
    EXPECT_THROW(Store("folder"), IoError);
    Files::write(fileOf("garbage"), toBytes("this is not a database, only some text that is long enough"));
    EXPECT_THROW(Store("garbage"), IoError);
    EXPECT_THROW(Store("../outside"), IoError);
    EXPECT_THROW(Store(""), IoError);

    // Its ceiling, like anything found in the data folder: a store is read whole.
    Store huge("huge");
    huge.data()["value"] = std::string(Store::MAX_FILE_BYTES, 'x');
    huge.flush();
    try {
        Store again("huge");
        ADD_FAILURE() << "read whole";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
    }

    Folders::setDataFolder(folder / "other");
    Files::write(Folders::storage(), toBytes("a file where the folder should be"));
    Store blocked("blocked");
    blocked.data()["k"] = "v";
    EXPECT_THROW(blocked.flush(), IoError);
}

}  // namespace
}  // namespace zubrix
