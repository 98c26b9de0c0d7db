#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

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
