#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "crane/CraneGame2d.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "scene/title/TitleScene.h"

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

}  // namespace
}  // namespace zubrix
