#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "crane/CraneGame4Practice.h"
#include "crane/PrizeGetUI.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "devserver/RequestLog.h"
#include "engine/Engine.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/core/Json.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/CraneGameFixture.h"
#include "support/FirstRun.h"
#include "support/HomeScreen.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// The practice crane of a logged-in player, entered as the slides and the prize list's menu enter it.
class PracticeTest : public CraneGameFixture {
protected:
    void enterPractice(std::int32_t mode) {
        practice = make<CraneGame4Practice>(mode);
        Engine::switchScene(practice);
        ASSERT_TRUE(app->waitUntil(
            [this] { return Engine::getScene() == practice && !Engine::isSwitching(); }, "the practice"));
    }

    // The practice guide as the package has it, changed by `edit`, in place of the packaged one.
    void replaceGuide(const std::function<void(Json& pages)>& edit) {
        auto layout = Json::parse(
            Files::readText(Folders::package() + "/rsrc/json/" + CraneGame4Practice::GUIDE_LAYOUT + ".json"));
        edit(layout["layout"]["children"]);
        Engine::assetManager().addObject(CraneGame4Practice::GUIDE_LAYOUT, layout);
    }

    bool shown(std::string_view name) const {
        const auto object = app->find(name);
        return object && object->isVisible() && object->stage();
    }
    bool controlsReady() const {
        const auto right = app->find("btnRight");
        return right && std::get<bool>(*right->property("enabled")) && !practice->guideShown();
    }
    bool guideWaits() const {
        return practice->guideShown() && practice->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_TUTORIAL;
    }
    std::string messageText() const {
        const auto box = HomeScreen::message(*app);
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field && box->stage() ? field->text() : std::string();
    }
    bool storedFlag(LocalData::Flag flag) {
        DataStorage::loadLocalData();
        return DataStorage::getLocalData().flag(flag);
    }
    int sessionRequests() const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    // One credit as a player plays it: moves the crane over the prize nearest the chute, lowers it, and
    // waits until the controls are back or a prize is presented. Whether a prize was won.
    bool playCredit() {
        EXPECT_TRUE(app->waitUntil([this] { return controlsReady(); }, "the crane's controls"));
        const auto& simulator = practice->getSimulator();
        const double target = FirstRun::nearestPrizeX(*practice);
        const auto crane = [&] { return simulator->getCraneObject()->getCranePos().x; };
        for (int i = 0; i < 200 && crane() < target - 4; ++i) hold("btnRight", 2);
        app->tap("btnStart");
        bool won = false;
        EXPECT_TRUE(app->waitUntil(
            [&] {
                won = won || practice->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_PRIZE_GET;
                return won || (controlsReady() && practice->getCheckPhase() == CraneGame2d::PHASE_CHECK_NONE);
            },
            "the credit's end", 120000));
        return won;
    }

    Ref<CraneGame4Practice> practice;
};

// A first visit: the guide's pages turn by taps, not faster than the lock; the credits are free and played
// by touch; the return button comes after the first one; and a prize won ends the first run at the prize
// list with the flags saved.
TEST_F(PracticeTest, AFirstVisitTurnsTheGuideAndAWinEndsTheFirstRun) {
    ASSERT_TRUE(DataStorage::getLocalData().flag(LocalData::PRACTICE_TUTORIAL));
    const int requests = sessionRequests();
    enterPractice(CraneGame2d::CRANEGAME_MODE_PRACTICE);
    EXPECT_FALSE(shown("btnReturn"));
    EXPECT_FALSE(shown("btnItem"));
    ASSERT_TRUE(app->waitUntil([this] { return guideWaits(); }, "the guide"));
    EXPECT_EQ(practice->maxTutorialPage(), 3u);
    EXPECT_FALSE(controlsReady());

    app->tap("quad4DisplayTouch");
    EXPECT_EQ(practice->tutorialPageNum(), 1u);
    app->tap("quad4DisplayTouch");
    EXPECT_EQ(practice->tutorialPageNum(), 1u) << "a tap during the turn";
    app->frame(CraneGame4Practice::PAGE_LOCK_SECONDS * 1000 + 50);
    app->tap("quad4DisplayTouch");
    EXPECT_EQ(practice->tutorialPageNum(), 2u);
    app->frame(CraneGame4Practice::PAGE_LOCK_SECONDS * 1000 + 50);
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([this] { return controlsReady(); }, "the first credit"));
    EXPECT_FALSE(DataStorage::getLocalData().flag(LocalData::PRACTICE_TUTORIAL));
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE));

    bool won = playCredit();
    EXPECT_TRUE(shown("btnReturn")) << "after the first credit";
    EXPECT_FALSE(shown("btnItem"));
    for (int credit = 1; credit < 12 && !won; ++credit) won = playCredit();
    ASSERT_TRUE(won) << "no prize in twelve credits";
    EXPECT_TRUE(storedFlag(LocalData::PRACTICE_TUTORIAL)) << "cleared in memory only until the win";

    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the first run's message"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("play.practice.get.prize.intutorial"));
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_EQ(*prizeListService, 0);
    EXPECT_FALSE(storedFlag(LocalData::TUTORIAL_MODE));
    EXPECT_FALSE(storedFlag(LocalData::PRACTICE_TUTORIAL));
    EXPECT_EQ(sessionRequests(), requests) << "the practice asks the server nothing";
}

// A guide without pages lets the first credit start at once; a tap while the last page leaves is
// ignored, however long the page takes to go.
TEST_F(PracticeTest, AGuideWithoutPagesOrATapAsItEndsStillStartsTheCredit) {
    replaceGuide([](Json& children) {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const Json& child) { return child.contains("tweenData"); }),
                       children.end());
    });
    enterPractice(CraneGame2d::CRANEGAME_MODE_PRACTICE2);
    ASSERT_TRUE(app->waitUntil([this] { return controlsReady(); }, "the first credit"));
    EXPECT_EQ(practice->maxTutorialPage(), 0u);

    DataStorage::getLocalData().setFlag(LocalData::PRACTICE_TUTORIAL, true);
    replaceGuide([](Json& children) {
        for (auto& child : children)
            if (child.contains("tweenData"))
                for (auto& tween : child["tweenData"])
                    if (tween["twname"] == "pageOff") tween["time"] = 1.5;
    });
    enterPractice(CraneGame2d::CRANEGAME_MODE_PRACTICE2);
    ASSERT_TRUE(app->waitUntil([this] { return guideWaits(); }, "the guide"));
    for (int page = 0; page < 3; ++page) {
        app->tap("quad4DisplayTouch");
        app->frame(CraneGame4Practice::PAGE_LOCK_SECONDS * 1000 + 50);
    }
    ASSERT_TRUE(practice->guideShown()) << "the last page is still leaving";
    app->tap("quad4DisplayTouch");
    EXPECT_EQ(practice->tutorialPageNum(), 3u);
    ASSERT_TRUE(app->waitUntil([this] { return controlsReady(); }, "the first credit"));
}

// A later visit: no guide; the return button shows from the start and asks before leaving, the back key
// does nothing; the item button only says that practice has no items.
TEST_F(PracticeTest, ALaterVisitOffersTheWayBackAndNoItems) {
    DataStorage::getLocalData().setFlag(LocalData::PRACTICE_TUTORIAL, false);
    enterPractice(CraneGame2d::CRANEGAME_MODE_PRACTICE2);
    EXPECT_EQ(practice->getCraneGameDefId(), CraneGame2d::CRANEGAME_MODE_PRACTICE2);
    EXPECT_TRUE(shown("btnReturn"));
    EXPECT_FALSE(shown("txtMoney"));
    EXPECT_FALSE(app->find("spritePrizeList"));
    ASSERT_TRUE(app->waitUntil([this] { return controlsReady(); }, "the first credit"));
    EXPECT_FALSE(practice->guideShown());

    app->tap("btnItem");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the item notice"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("play.practice.item"));
    EXPECT_FALSE(app->find("CraneItemSelectDialog"));
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return !HomeScreen::message(*app); }, "the notice to close"));

    // The crane game takes no back key: it neither asks nor leaves.
    app->pressBack();
    for (int i = 0; i < 10; ++i) app->frame();
    EXPECT_FALSE(HomeScreen::message(*app));
    EXPECT_FALSE(atPrizeList());

    app->tap("btnReturn");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the question"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("play.practice.finish"));
    tapIn("messageDialog", "btnNo");
    ASSERT_TRUE(app->waitUntil([this] { return !HomeScreen::message(*app); }, "the question to close"));
    EXPECT_FALSE(atPrizeList());
    EXPECT_TRUE(controlsReady());

    app->tap("btnReturn");
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_EQ(*prizeListService, 0);
}

}  // namespace
}  // namespace zubrix
