/*
 * Checks what DataStorage keeps across starts of the app, namely the identifier, the local data
 * and the last host, and what it does when a store is damaged or can't be written. Each test has
 * its own temporary folder, and `restart` drops the state in memory but keeps that folder, so what
 * `init` and `loadLocalData` bring back afterwards was on disk. Faults come from a trigger inside
 * a store, from overwritten files and from a disk that refuses writes. Trace lines are collected
 * as evidence of writes and of what they reveal.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/StorageError.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/runtime/FailingDisk.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"
#include "platform/runtime/TemporaryFolder.h"

namespace zubrix {
namespace {

// Both identifiers have 36 characters and differ only in the first eight, so a comparison of their
// ends would not tell them apart.
const std::string UIID = "0f0e5c4a-1b2c-4d3e-8f90-a1b2c3d4e5f6";
const std::string OTHER_UIID = "9a8b7c6d-1b2c-4d3e-8f90-a1b2c3d4e5f6";

struct DataStorageTest : testing::Test {
    TemporaryFolder folder;
    std::vector<std::string> traces;

    void SetUp() override {
        Folders::setDataFolder(folder.path());
        setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }
    void TearDown() override { resetServices(); }

    // As after a new start of the app.
    void restart() {
        // The folder and the trace sink are set again after the reset. `traces` itself isn't
        // emptied, so it also holds the lines from before the restart.
        resetServices();
        Folders::setDataFolder(folder.path());
        setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    }

    void startWith(const std::string& uiid) {
        DataStorage::init([] {});
        DataStorage::setUiidForDebug(uiid);
    }

    // Makes every later write of the store fail inside its transaction.
    void refuseWrites(const char* store) {
        // The trigger becomes part of the database file, so it outlives this connection and also
        // binds the one that DataStorage uses. The store must already have its `properties` table,
        // which is why a successful save comes first. Reading still works.
        sqlite3* db = nullptr;
        const std::string path = Folders::storage() + "/" + store + ".sqlite";
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON properties BEGIN SELECT RAISE(ABORT, "
                               "'disk full'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    // Leaves the store unreadable.
    void corrupt(const char* store) {
        // Without SQLite's header the file can still be read as bytes but not opened as a
        // database.
        Files::write(Folders::storage() + "/" + store + ".sqlite", toBytes(std::string(4096, 'x')));
    }

    // Leaves no store writable: the folder that would hold them is a file.
    void breakStorageFolder() {
        Files::remove(Folders::storage());
        Files::write(Folders::storage(), toBytes("not a folder"));
    }
};

TEST_F(DataStorageTest, LocalDataComesBackAfterARestartOnlyForTheSameIdentifier) {
    startWith(UIID);
    DataStorage::getLocalData().addReceipt(5, "receipt");
    DataStorage::getLocalData().setFlag(LocalData::TUTORIAL_MODE, false);
    bool answer = false;
    // The result comes both as the return value and through the callback, which has run by the
    // time the call returns.
    EXPECT_TRUE(DataStorage::saveLocalData([&](bool saved) { answer = saved; }));
    EXPECT_TRUE(answer);

    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getUiid(), UIID);
    DataStorage::loadLocalData();
    EXPECT_EQ(DataStorage::getLocalData().getOldestReceipt(5), "receipt");
    EXPECT_FALSE(DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE));

    // The boot's recovery from data of another identifier: erase, then load afresh.
    {
        // Changes the identifier without going through DataStorage, so the stored local data still
        // belong to the first one. The inner block ends the store's life before the restart.
        Store store(DataStorage::UIID_STORE);
        store.data()["uiid"] = OTHER_UIID;
        store.flush();
    }
    restart();
    DataStorage::init([] {});
    // Data of another identifier are refused with an exception, not replaced silently; only the
    // explicit reset makes the next load start afresh.
    EXPECT_THROW(DataStorage::loadLocalData(), IoError);
    DataStorage::resetLocalData();
    DataStorage::loadLocalData();
    EXPECT_EQ(DataStorage::getLocalData().bitFlag(), 1767);
}

TEST_F(DataStorageTest, AFailedSaveLeavesMemoryAndTheStoredCopyAlone) {
    startWith(UIID);
    auto& data = DataStorage::getLocalData();
    data.addReceipt(5, "first");
    ASSERT_TRUE(DataStorage::saveLocalData());

    data.addReceipt(5, "second");
    refuseWrites(DataStorage::LOCAL_DATA_STORE);
    // Starts as true, so that a callback that never runs can't pass for a reported failure.
    bool answer = true;
    EXPECT_FALSE(DataStorage::saveLocalData([&](bool saved) { answer = saved; }));
    EXPECT_FALSE(answer);
    // Too many receipts for the form: refused before anything is written.
    for (int i = 0; i < 200; ++i) data.addReceipt(6, std::to_string(i));
    EXPECT_FALSE(DataStorage::saveLocalData());
    EXPECT_EQ(data.receiptsMap().at(5), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(data.receiptsMap().at(6).size(), 200u);

    restart();
    DataStorage::init([] {});
    DataStorage::loadLocalData();
    // Neither the receipt whose write was aborted nor the 200 that were refused reached the disk;
    // the earlier copy is whole.
    EXPECT_EQ(DataStorage::getLocalData().receiptsMap().at(5), std::vector<std::string>{"first"});

    DataStorage::getLocalData().addReceipt(5, "third");
    breakStorageFolder();
    EXPECT_FALSE(DataStorage::saveLocalData());
    EXPECT_EQ(DataStorage::getLocalData().receiptsMap().at(5), (std::vector<std::string>{"first", "third"}));
}

TEST_F(DataStorageTest, DamagedStoresAreSetAsideAndStartEmptyButAnUnopenableIdentifierStoreIsFatal) {
    for (const char* store :
         {DataStorage::UIID_STORE, DataStorage::LOCAL_DATA_STORE, DataStorage::LAST_HOST_STORE})
        corrupt(store);
    DataStorage::init([] {});
    DataStorage::loadLocalData();
    EXPECT_EQ(DataStorage::getLocalData().bitFlag(), 1767);
    // The local data fall back to defaults, but a lost identifier can't be made up, so it stays
    // unset and `uiidLost` reports it.
    EXPECT_EQ(DataStorage::getUiid(), std::nullopt);
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
    const auto& setAside = DataStorage::setAside();
    EXPECT_TRUE(setAside.uiidLost);
    ASSERT_EQ(setAside.files.size(), 3u);
    // The damaged files keep their bytes under another path, one for each of the three stores.
    for (const auto& file : setAside.files) EXPECT_EQ(Files::readText(file), std::string(4096, 'x')) << file;
    // The fresh stores take writes again.
    DataStorage::setUiidForDebug("abc");
    EXPECT_TRUE(DataStorage::saveLocalData());
    restart();
    DataStorage::init([] {});
    // A short debug identifier is filled up with zeros to 36 characters: 3 from "abc" and 33
    // added.
    EXPECT_EQ(DataStorage::getUiid(), "abc" + std::string(33, '0'));
    EXPECT_TRUE(DataStorage::setAside().files.empty());

    // Once an identifier is known, init opens nothing.
    restart();
    Files::remove(Store::fileOf(DataStorage::UIID_STORE));
    // A folder in the file's place can't be opened as a database at all. That is told apart from a
    // damaged file: `init` throws and doesn't set anything aside or begin with an empty store.
    Files::makeFolder(Store::fileOf(DataStorage::UIID_STORE));
    EXPECT_THROW(DataStorage::init([] {}), StorageError);
    DataStorage::setUiidForDebug("abc");
    bool called = false;
    DataStorage::init([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(DataStorageTest, TheIdentifierIsReadBackOutOfItsDamagedStoreWhenItIsTheOnlyOne) {
    // The first bytes of a store say what it is; with them gone, no reader takes the file.
    const auto damageHeader = [](const std::string& extra) {
        const auto path = Store::fileOf(DataStorage::UIID_STORE);
        Bytes bytes = Files::read(path);
        // SQLite's header takes up the first 100 bytes. The pages behind it stay as they were, so
        // the identifier's text can still be found in them.
        std::fill(bytes.begin(), bytes.begin() + 100, 'x');
        const Bytes more = toBytes(extra);
        bytes.insert(bytes.end(), more.begin(), more.end());
        Files::write(path, bytes);
    };
    startWith(UIID);
    // The store has now held two identifiers. Recovery works only if the change left no trace of
    // the first, since two candidates would make the result unclear.
    DataStorage::changeUiidByTitle(OTHER_UIID);
    damageHeader("");
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getUiid(), OTHER_UIID) << "the old identifier is no longer in the file";
    EXPECT_FALSE(DataStorage::setAside().uiidLost);
    EXPECT_EQ(DataStorage::setAside().files.size(), 1u);
    restart();
    DataStorage::init([] {});
    // No damage was done in between, so this start reads the identifier from the fresh store that
    // the recovery wrote.
    EXPECT_EQ(DataStorage::getUiid(), OTHER_UIID);

    // Two candidates: either could be the old one.
    damageHeader(std::string("uiid") + UIID);
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getUiid(), std::nullopt);
    EXPECT_TRUE(DataStorage::setAside().uiidLost);
}

TEST_F(DataStorageTest, AnIdentifierThatCannotBeWrittenIsSaidOnceAndWrittenAtTheNextChance) {
    for (const auto fault : {FailingDisk::Fault::FULL, FailingDisk::Fault::READ_ONLY}) {
        FailingDisk disk(Folders::storage());
        DataStorage::init([] {});
        DataStorage::saveLocalData();
        int said = 0;
        Callback answered;
        // The hook receives the rest of the flow as a callback and holds it back;
        // `generateAndSetUiid` reports to its caller only when that callback is run.
        DataStorage::setUiidNotKeptHook([&](Callback then) {
            ++said;
            answered = std::move(then);
        });
        DataStorage::setUiidRequest([](int, std::function<void(std::string)> done) { done(UIID); });

        disk.set(fault);
        bool called = false;
        DataStorage::generateAndSetUiid([&] { called = true; }, 4);
        EXPECT_FALSE(called) << "not before the player has read why";
        callOnce(answered);
        EXPECT_TRUE(called);
        // The identifier is in use for this run although the disk refused it.
        EXPECT_EQ(DataStorage::getUiid(), UIID);
        EXPECT_EQ(said, 1);
        // Three more attempts to write fail here, through different calls, and none of them tells
        // the player again.
        EXPECT_FALSE(DataStorage::keepUiid());
        EXPECT_FALSE(DataStorage::saveLocalData());
        DataStorage::setLastConnectedServletHost("game.example");
        EXPECT_EQ(said, 1);
        EXPECT_EQ(Store(DataStorage::UIID_STORE).data().count("uiid"), 0u);

        // Room again: the next write of any store keeps it.
        disk.set(FailingDisk::Fault::NONE);
        // Saving the local data also writes the identifier still waiting, so the restart below
        // finds it without a separate call.
        EXPECT_TRUE(DataStorage::saveLocalData());
        EXPECT_TRUE(DataStorage::keepUiid());
        restart();
        DataStorage::init([] {});
        EXPECT_EQ(DataStorage::getUiid(), UIID);
        DataStorage::loadLocalData();

        // Said again for a later identifier that cannot be kept.
        DataStorage::setUiidNotKeptHook([&](const Callback&) { ++said; });
        disk.set(fault);
        DataStorage::setUiidForDebug("abc");
        EXPECT_EQ(said, 2);
        // The restart comes before the removal, so the next fault starts with no identifier in
        // memory and none on disk.
        restart();
        Files::remove(Folders::storage());
    }
}

TEST_F(DataStorageTest, ATakeoverWhoseIdentifierCannotBeWrittenChangesNothing) {
    FailingDisk disk(Folders::storage());
    startWith(UIID);
    DataStorage::getLocalData().addReceipt(5, "old account");
    ASSERT_TRUE(DataStorage::saveLocalData());
    int hooks = 0;
    // Both hooks raise the same counter: 0 after the refused takeover shows that neither ran, and
    // 1 after the successful one that they didn't both run.
    DataStorage::setTakeoverHook([&] { ++hooks; });
    DataStorage::setUiidNotKeptHook([&](const Callback&) { ++hooks; });

    disk.set(FailingDisk::Fault::FULL);
    // The identifier has to be written before anything else changes. Here the failure is returned
    // to the caller and the old account stays in use, unlike a newly generated identifier, which
    // is used even when it can't be kept.
    EXPECT_FALSE(DataStorage::changeUiidByTakeover(OTHER_UIID));
    EXPECT_EQ(DataStorage::getUiid(), UIID);
    EXPECT_EQ(DataStorage::getLocalData().getOldestReceipt(5), "old account");
    EXPECT_EQ(hooks, 0);

    disk.set(FailingDisk::Fault::NONE);
    EXPECT_TRUE(DataStorage::changeUiidByTakeover(OTHER_UIID));
    EXPECT_EQ(hooks, 1);
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getUiid(), OTHER_UIID);
}

TEST_F(DataStorageTest, TellsIdentifiersThatTheServerCanHaveIssued) {
    // The length must be exactly 36, so 35 and 37 characters fail, and 36 zeros fail despite the
    // right length.
    const struct {
        std::optional<std::string> uiid;
        bool valid;
    } cases[] = {
        {std::nullopt, false},         {"", false},  {UIID.substr(1), false}, {UIID + "0", false},
        {std::string(36, '0'), false}, {UIID, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataStorage::isValidUiid(c.uiid), c.valid) << c.uiid.value_or("none");
}

TEST_F(DataStorageTest, ATakeoverStoresTheNewIdentifierAndFreshDataItOwns) {
    // The takeover also tells what depends on the old account; the title's change does not.
    for (const bool takeover : {true, false}) {
        // On the second pass the folder still holds the other identifier from the first; setting
        // this one again gives both passes the same start.
        startWith(UIID);
        DataStorage::getLocalData().addReceipt(5, "old account");
        DataStorage::saveLocalData();
        int hooks = 0;
        DataStorage::setTakeoverHook([&] { ++hooks; });
        if (takeover)
            EXPECT_TRUE(DataStorage::changeUiidByTakeover(OTHER_UIID));
        else
            DataStorage::changeUiidByTitle(OTHER_UIID);
        EXPECT_EQ(hooks, takeover ? 1 : 0);

        restart();
        DataStorage::init([] {});
        EXPECT_EQ(DataStorage::getUiid(), OTHER_UIID);
        // The load would throw if the stored data still belonged to the old identifier, so getting
        // past it shows that the fresh data were written for the new one.
        DataStorage::loadLocalData();
        EXPECT_TRUE(DataStorage::getLocalData().receiptsMap().empty()) << takeover;

        // Covers the lines of both passes and of the restarts between them: no trace may contain a
        // whole identifier.
        for (const auto& line : traces) {
            EXPECT_EQ(line.find(UIID), std::string::npos) << line;
            EXPECT_EQ(line.find(OTHER_UIID), std::string::npos) << line;
        }
        restart();
    }
}

TEST_F(DataStorageTest, GeneratesAnIdentifierThroughTheInstalledRequest) {
    DataStorage::init([] {});
    int asked = 0;
    DataStorage::setUiidRequest([&](int retryMax, std::function<void(std::string)> done) {
        asked = retryMax;
        // While the request is running there is no identifier yet; it is set only when `done` is
        // called.
        EXPECT_EQ(DataStorage::getUiid(), std::nullopt);
        done(UIID);
    });
    bool called = false;
    DataStorage::generateAndSetUiid([&] { called = true; }, 4);
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(called);
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getUiid(), UIID);
}

TEST_F(DataStorageTest, KeepsTheLastHostAndWritesOnlyAChange) {
    DataStorage::init([] {});
    DataStorage::setLastConnectedServletHost("game.example");
    // Drops the lines of the first write, so a line appearing after the same host is set again
    // would mean that it was written twice.
    traces.clear();
    DataStorage::setLastConnectedServletHost("game.example");
    EXPECT_TRUE(traces.empty());
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), "game.example");
    // Setting no host removes the stored one, and the removal has to survive a restart as well.
    DataStorage::setLastConnectedServletHost(std::nullopt);
    restart();
    DataStorage::init([] {});
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), std::nullopt);
}

TEST(DataStorage, HashesWithTheProductRoundedAsADouble) {
    // "abc" is 2969643692 in exact arithmetic.
    const struct {
        const char* text;
        // A double holds whole numbers exactly only up to 53 bits, so a larger product loses its
        // low bits: "abc" gives 2969644032, which is 340 above the exact value. Integer
        // multiplication would break this case, while "a", with its character code 97, would still
        // pass.
        std::uint32_t hash;
    } cases[] = {
        {"", 0}, {"a", 97}, {"abc", 2969644032u}, {"0f0e5c4a-1b2c-4d3e-8f90-a1b2c3d4e5f6", 2956861440u}};
    for (const auto& c : cases) EXPECT_EQ(DataStorage::RSHash(c.text), c.hash) << c.text;
}

}  // namespace
}  // namespace zubrix
