#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "crane/CraneGame2d.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "engine/DebugConfig.h"
#include "platform/controls/PushButton.h"
#include "scene/title/TitleScene.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

// The title's developer members, which no control calls, each called directly.
class TitleDeveloper : public TitleFixture {
protected:
    // The title of a new device, waiting in its account dialog.
    void startNewDevice() {
        start();
        ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    }

    // The title of a new device with its account dialog closed, so that its own controls take taps.
    void startAtTheStartButton() {
        startNewDevice();
        app->pressBack();
        ASSERT_TRUE(
            app->waitUntil([&] { return title() && title()->isStartButtonShown(); }, "the start button"));
    }

    std::string label(std::string_view button) const {
        const auto found = as<PushButton>(app->find(button));
        return found ? found->label() : "(no button)";
    }
};

// Developer mode is a process-wide switch: each test that turns it on leaves it as shipped.
struct DeveloperMode {
    DeveloperMode() { DebugConfig::DEBUG_MODE = true; }
    ~DeveloperMode() {
        DebugConfig::DEBUG_MODE = false;
        DebugConfig::WEB_PLATFORM = 0;
    }
};

// A fresh account: No keeps everything; Yes forgets the identifier, the local data and the last host, so
// that the next start asks the server for a new identifier.
TEST_F(TitleDeveloper, AFreshAccountForgetsTheDeviceOnlyAfterYes) {
    startNewDevice();
    const auto uiid = DataStorage::getUiid();
    ASSERT_TRUE(uiid);
    DataStorage::getLocalData().categoryId = 7;
    DataStorage::saveLocalData();
    ASSERT_TRUE(DataStorage::getLastConnectedServletHost());

    TitleScene::procNewAccount();
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the question"));
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the question to close"));
    EXPECT_EQ(DataStorage::getUiid(), uiid);
    EXPECT_TRUE(DataStorage::getLastConnectedServletHost());

    TitleScene::procNewAccount();
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the question again"));
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the question to close"));
    EXPECT_FALSE(DataStorage::isValidUiid());
    EXPECT_FALSE(DataStorage::getLastConnectedServletHost());

    // The next start is a new device.
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog of the new device"));
    ASSERT_TRUE(DataStorage::getUiid());
    EXPECT_NE(*DataStorage::getUiid(), *uiid);
    EXPECT_NE(DataStorage::getLocalData().categoryId, 7);
}

// The takeover button opens the takeover dialog over the title; a local crane game opens on the definition.
TEST_F(TitleDeveloper, TheTakeoverButtonAndALocalMachine) {
    startNewDevice();
    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return title() && title()->isStartButtonShown(); }, "the start button"));
    title()->createTakeoverButton();
    tap("btnTakeover");
    ASSERT_TRUE(app->waitUntil([&] { return app->find("inputPass") != nullptr; }, "the takeover"));

    TitleScene::start(2);
    ASSERT_TRUE(app->waitUntil(
        [] {
            const auto crane = as<CraneGame2d>(Engine::getScene());
            return crane && !Engine::isSwitching();
        },
        "the local machine"));
    EXPECT_EQ(as<CraneGame2d>(Engine::getScene())->getCraneGameDefId(), 2);
    EXPECT_FALSE(as<CraneGame2d>(Engine::getScene())->getPlayInfo());
}

// In developer mode the title shows its developer buttons: the web pages' platform cycles 0, 1, 4 under
// its words, the server text names the host that answered, the language button opens the title anew in
// the next language of "langs", and "no debug" takes every developer control away.
TEST_F(TitleDeveloper, DeveloperModeCyclesPlatformAndLanguageUntilSwitchedOff) {
    const DeveloperMode mode;
    startAtTheStartButton();
    EXPECT_EQ(label("btnWebPagePlatform"), "ios");
    for (const auto& [code, word] : {std::pair{1, "google"}, std::pair{4, "nora"}, std::pair{0, "ios"}}) {
        tap("btnWebPagePlatform");
        EXPECT_EQ(DebugConfig::WEB_PLATFORM, code);
        EXPECT_EQ(label("btnWebPagePlatform"), word);
    }
    const auto server = as<ColorTextField>(app->find("txtServer"));
    ASSERT_TRUE(server);
    EXPECT_EQ(server->text(), this->server->address().text());

    EXPECT_EQ(label("btnChangeLang"), "en");
    const auto before = title();
    tap("btnChangeLang");
    ASSERT_TRUE(app->waitUntil([&] { return title() && title() != before && dialogShown(); },
                               "the title anew, in the next language"));
    EXPECT_EQ(GameSetting::language(), "zh-TW");
    EXPECT_EQ(VeskGlobal::getConstLang(), "tw");
    EXPECT_EQ(GameSetting::getUIText("title.dev.takeover"), "移轉帳號");
    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return title()->isStartButtonShown(); }, "the start button"));
    EXPECT_EQ(label("btnChangeLang"), "tw");
    tap("btnChangeLang");
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown() && GameSetting::language() == "ja"; },
                               "the title in the first language, after the last"));
    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return title()->isStartButtonShown(); }, "the start button"));
    EXPECT_EQ(label("btnChangeLang"), "ja");

    tap("btnNoDebug");
    EXPECT_FALSE(DebugConfig::DEBUG_MODE);
    for (const auto* control :
         {"btnTakeover", "btnWebPagePlatform", "btnChangeLang", "btnNoDebug", "txtServer"})
        EXPECT_FALSE(app->find(control)) << control;
}

}  // namespace
}  // namespace zubrix
