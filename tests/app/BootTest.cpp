#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "engine/ApplicationSettings.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "engine/RsrcManager.h"
#include "engine/TextureCollector.h"
#include "engine/TweenTemplate.h"
#include "platform/core/Bytes.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"
#include "scene/initial/InitialScene.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/util/DisplayUtil.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

// Stands for the title: ready as soon as it is asked.
class ReadyScene : public Sprite, public IScene {
public:
    // Reports full progress at once, so a switch to this scene has no loading to wait for.
    void setupProgress(Progress onProgress) override { onProgress(1); }
};

// The real app on a data folder of the test's own, which a test may fill before the app starts.
class Boot : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string; afterwards it holds the path of the new folder.
        std::string pattern = testing::TempDir() + "zubrix-boot-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dataDir = pattern;
        // Set before any app exists, so that a test can write through Store, Files and Folders to
        // the place the app will read.
        Folders::setDataFolder(dataDir);
    }
    void TearDown() override {
        // Its last traces reach this fixture.
        app.reset();
        // The folder goes only after the app, which works on it.
        std::filesystem::remove_all(dataDir);
    }

    // Starts the app with a title that the boot can switch to, and keeps the trace.
    void start() {
        Options options;
        options.dataDir = dataDir;
        app = std::make_unique<Harness>(options);
        // The sink writes into this fixture, so it must not be called after the fixture is gone;
        // TearDown ends the app first for that reason.
        setTraceSink([this](std::string_view line) { traced.emplace_back(line); });
        // The function runs only when the boot asks for its next scene. Until then title is null,
        // which the tests read as "the boot did not reach the title".
        InitialScene::setNextScene([this] { return title = make<ReadyScene>(); });
    }

    bool tracedLine(std::string_view head) const {
        // Compares only the start of a line, so a caller can leave out details that follow, as in
        // "data broken: ".
        for (const auto& line : traced)
            if (line.starts_with(head)) return true;
        return false;
    }

    // The text of the message box on screen, and its first button.
    std::string message() const {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        // Empty while the box or its field is missing or the box is off the stage, so a test can
        // poll this until a message shows.
        return field && box->stage() ? field->text() : std::string();
    }
    std::string messageButton() const {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto button = box ? as<DisplayObjectContainer>(DisplayUtil::find(*box, "btnYes")) : nullptr;
        const auto caption = button ? as<ColorTextField>(DisplayUtil::find(*button, "txtYes")) : nullptr;
        // Unlike message(), this does not ask whether the box is on the stage; call it once
        // message() has given a text.
        return caption ? caption->text() : std::string();
    }

    std::string dataDir;
    std::unique_ptr<Harness> app;
    // Shared with the engine: the reference lets a test ask about the scene even after the engine
    // has disposed of it.
    Ref<ReadyScene> title;
    std::vector<std::string> traced;
};

TEST_F(Boot, StartUpGivesTheLayersWhatTheyLeaveToIt) {
    Options options;
    options.dataDir = dataDir;
    // With two pixels per point this window measures 640 by 1136 points.
    options.size = WindowSize{1280, 2272};
    Harness doubled(options);
    EXPECT_EQ(PartialBitmapFont::pixelsPerPoint(), 2);
    EXPECT_FALSE(VeskGlobal::isBuilderMode());
    // The first frame's assets are at hand before anything loads.
    EXPECT_TRUE(Engine::assetManager().object("loading"));
    EXPECT_TRUE(Engine::assetManager().texture("loading_crim"));
    // The setting file's texts reach the toolkit after the packaged assets have loaded.
    ASSERT_TRUE(doubled.waitUntil([] { return VeskGlobal::uitext() != nullptr; }, "the setting file"));
    EXPECT_TRUE(TweenTemplate::getTween("SWEEP_RIGHT"));

    // Stays empty until the callback brings bytes, so the wait below ends only on a successful
    // load; an empty file is caught by the check after it.
    std::optional<Bytes> dummy;
    SpineUtil::source().loadBytes(RsrcManager::DUMMY_BITMAP,
                                  [&](std::optional<Bytes> bytes) { dummy = bytes; });
    ASSERT_TRUE(doubled.waitUntil([&] { return dummy.has_value(); },
                                  "a packaged file through the skeletons' source"));
    EXPECT_FALSE(dummy->empty());

    // Set through the data layer and read back through the engine's settings, which shows that
    // start-up has connected the two.
    DataStorage::setLastConnectedServletHost("10.0.0.9:8080");
    EXPECT_EQ(ApplicationSettings::getDefaultServletHost(), "10.0.0.9:8080");
}

// A skeleton that a layout names by a translated name comes from the language's folder; others from "rsrc/".
TEST_F(Boot, ALayoutsTranslatedSkeletonComesFromTheLanguagesFolder) {
    Options options;
    options.dataDir = dataDir;
    options.lang = "en";
    Harness english(options);
    ASSERT_TRUE(english.waitUntil([] { return VeskGlobal::uitext() != nullptr; }, "the setting file"));
    // Two skeletons from the same group, one with a translated name and one without, so that only
    // the choice of folder differs.
    const auto translated = make<SpineModel>();
    const auto plain = make<SpineModel>();
    translated->setResourceName("crane_game-prize_get_spine");
    plain->setResourceName("crane_game-goal_spine");
    ASSERT_TRUE(
        english.waitUntil([&] { return translated->isLoaded() && plain->isLoaded(); }, "the skeletons"));
    // The key of a cached texture contains its folder, so it tells where a skeleton's picture came
    // from: "rsrc_en/spine/crane_game/crane_game-prize_get_spine.png" for the translated one.
    const auto page = [](const std::string& folder, const std::string& name) {
        return TextureCollector::cachedTexture(folder + "spine/crane_game/" + name + ".png");
    };
    EXPECT_TRUE(page("rsrc_en/", "crane_game-prize_get_spine"));
    // The translated picture must not be cached from the common folder as well.
    EXPECT_FALSE(page("rsrc/", "crane_game-prize_get_spine"));
    EXPECT_TRUE(page("rsrc/", "crane_game-goal_spine"));
}

TEST_F(Boot, AnEmptyDataFolderBootsToTheTitleUnderTheLoadingPopUp) {
    start();
    ASSERT_TRUE(app->waitUntil([] { return Engine::isLoadingDisplaying(); }, "the loading pop-up"));
    // title is tested first because it starts out null, and a null scene would compare equal to
    // it.
    EXPECT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title scene"));
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    EXPECT_FALSE(Engine::isSwitching()) << "the first scene's switch is over once it stands";
    EXPECT_TRUE(VeskGlobal::uitext());
    // These two traces belong to the clean-up of old data, which an empty folder must not set off;
    // the next test expects both.
    EXPECT_FALSE(tracedLine("data broken"));
    EXPECT_FALSE(tracedLine("delete old image folder"));

    // Later switches cover the screen with the packaged transition's picture, then uncover the new scene.
    const auto next = make<ReadyScene>();
    Engine::switchScene(next);
    ASSERT_TRUE(
        app->waitUntil([this] { return app->find("SwitchSceneLayout") != nullptr; }, "the transition"));
    const auto picture =
        as<DisplayObjectContainer>(app->find("SwitchSceneLayout"))->childByName("loading_crim");
    ASSERT_TRUE(as<Image>(picture));
    // picture is held by reference here, so its scale can be read on each poll while the
    // transition runs.
    EXPECT_TRUE(app->waitUntil([&] { return picture->scaleX() > 5; }, "the picture growing"));
    // Waits for both conditions, since the new scene can be in place while the transition is still
    // uncovering it.
    EXPECT_TRUE(app->waitUntil([&] { return Engine::getScene() == next && !Engine::isSwitching(); },
                               "the switch's end"));
    EXPECT_FALSE(app->find("SwitchSceneLayout"));
    // The scene that was left must be disposed of; the fixture's own reference keeps the object
    // alive for this question.
    EXPECT_TRUE(title->isDisposed());
}

TEST_F(Boot, BrokenLocalDataIsErasedAndTheOldImageFolderDeleted) {
    Store broken(DataStorage::LOCAL_DATA_STORE);
    // Text that does not decode as local data, inside a store that itself opens normally: the boot
    // has to erase the entry, not set the store aside.
    broken.data()["localData"] = "not local data";
    broken.flush();
    const std::string oldFolder = Folders::cache() + "/zubrix_s/" + InitialScene::OLD_IMAGE_FOLDER;
    // The file lies one folder deeper, so the deletion has to take the whole tree.
    Files::write(oldFolder + "/p/1.png", toBytes(std::string("old")));

    start();
    ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title scene"));
    EXPECT_TRUE(tracedLine("data broken: "));
    EXPECT_TRUE(tracedLine("delete old image folder"));
    EXPECT_FALSE(Files::isFolder(oldFolder));
    // Looks into the store again: the broken entry must be gone, not just ignored.
    EXPECT_EQ(Store(DataStorage::LOCAL_DATA_STORE).data().count("localData"), 0u);
}

TEST_F(Boot, DamagedStoresAreSetAsideAndTheBootOffersAFreshStart) {
    // The local data's store alone keeps the account; the identifier's own leaves a new player.
    for (const bool identifierStore : {false, true}) {
        SCOPED_TRACE(identifierStore);
        Folders::setDataFolder(dataDir);
        {
            // Both passes begin with a valid identifier. The inner scope ends this Store before
            // its file may be overwritten below.
            Store kept(DataStorage::UIID_STORE);
            kept.data()["uiid"] = "0f0e5c4a-1b2c-4d3e-8f90-a1b2c3d4e5f6";
            kept.flush();
        }
        const char* damaged = identifierStore ? DataStorage::UIID_STORE : DataStorage::LOCAL_DATA_STORE;
        // An SQLite file begins with a fixed header, so 4096 times "x" cannot be read as a
        // database.
        Files::write(Store::fileOf(damaged), toBytes(std::string(4096, 'x')));
        start();
        const char* says =
            identifierStore ? InitialScene::DAMAGED_NEW_PLAYER_KEY : InitialScene::DAMAGED_KEPT_KEY;
        ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the message"));
        EXPECT_EQ(message(), GameSetting::getUIText(says));
        EXPECT_EQ(messageButton(), GameSetting::getUIText(InitialScene::FRESH_START_KEY));
        // The boot must stand still at the message: no title before the button is tapped.
        EXPECT_FALSE(title);
        // The identifier survives when only the local data's store is damaged, and is missing when
        // its own store is.
        EXPECT_EQ(DataStorage::isValidUiid(), !identifierStore);
        int setAside = 0;
        for (const auto& entry : Files::list(Folders::storage()))
            setAside += entry.name.starts_with(std::string(damaged) + ".sqlite.damaged-");
        // Exactly one file with the damaged store's name and the set-aside ending: it was kept
        // under another name, and only once.
        EXPECT_EQ(setAside, 1);

        const auto button =
            DisplayUtil::find(*as<DisplayObjectContainer>(app->find("messageDialog")), "btnYes");
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto hit = app->display().stage()->hitTest(button->boundsIn(nullptr).center());
                // The hit may be a child such as the caption, so the walk goes up the parents
                // until it meets the button. A tap sent while something else covers the centre
                // would miss it.
                for (auto* object = hit.get(); object; object = object->parent())
                    if (object == button.get()) return true;
                return false;
            },
            "the button to be uncovered"));
        app->tap(button);
        ASSERT_TRUE(
            app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title scene"));
        // Leaves nothing for the second pass: a title still set would fail the check that the boot
        // waits, and a file set aside earlier could blur the count.
        app.reset();
        title = nullptr;
        Files::remove(Folders::storage());
    }
}

// A store that cannot be opened, and broken local data that cannot be erased, each end the boot on a message.
class BootFailure : public Boot, public testing::WithParamInterface<bool> {};
// Runs the test with false, local data that cannot be erased, and with true, an identifier store
// that cannot be opened.
INSTANTIATE_TEST_SUITE_P(IdentifierOrLocalData, BootFailure, testing::Bool());

TEST_P(BootFailure, StopsWithAMessage) {
    const bool identifierStore = GetParam();
    if (identifierStore) {
        // A folder at the path of the database file keeps SQLite from opening it.
        Files::makeFolder(Store::fileOf(DataStorage::UIID_STORE));
    } else {
        Store broken(DataStorage::LOCAL_DATA_STORE);
        broken.data()["localData"] = "not local data";
        broken.flush();
        sqlite3* db = nullptr;
        const std::string path = Folders::storage() + "/" + DataStorage::LOCAL_DATA_STORE + ".sqlite";
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // The trigger aborts each DELETE on the table, so the broken entry can be read but not
        // erased. The flush above has to come first, because the trigger needs the table to exist.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE DELETE ON properties BEGIN SELECT RAISE(ABORT, "
                               "'read-only'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The test's own connection is closed before the app opens the same file.
        sqlite3_close(db);
    }
    start();
    ASSERT_TRUE(app->waitUntil([this] { return app->find("storageFailure") != nullptr; }, "the message"));
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    // Lets more time pass after the message: the title must still not appear, so the boot has
    // ended and not just paused.
    app->frame(10000);
    EXPECT_FALSE(title);
    // On top of everything, so that nothing hides it.
    const auto panel = app->find("storageFailure");
    const auto hit =
        app->display().stage()->hitTest(app->find("storageFailureText")->boundsIn(nullptr).center());
    bool onTop = false;
    // Walks from the object hit at the text's centre up to the panel; if anything lay above the
    // message, the walk would start there and never meet the panel.
    for (auto* object = hit.get(); object && !onTop; object = object->parent()) onTop = object == panel.get();
    EXPECT_TRUE(onTop);
}

}  // namespace
}  // namespace zubrix
