#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/PrizeListHooks.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/PrizeListTutorialManager.h"
#include "scene/prizelist/TutorialManager4CategoryTab.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/BasicTutorialManager.h"
#include "ui/TutorialFrame.h"
#include "ui/TutorialPages.h"

namespace zubrix {
namespace {

constexpr std::int32_t NEW = -1;
constexpr std::int32_t PLUSH = 2;

// The prize list of a player fresh from the first-run tutorial, with its guides due.
class ListGuidesJourney : public testing::Test {
protected:
    void SetUp() override {
        PrizeListHooks::get().showLoginMessage = [this](const PrizeListHooks::Messages&,
                                                        const PrizeListHooks::Presents&,
                                                        const PrizeListHooks::Bonuses&, Callback done) {
            steps.push_back("notices");
            done();
        };
    }

    bool visible(const char* name) const {
        const auto found = app->find(name);
        return found && found->isVisible() && found->stage();
    }

    // Taps the full-screen key and lets the page lock pass.
    void turnPage() {
        app->tap("btnNext");
        app->frame(TutorialPages::PAGE_LOCK_SECONDS * 1000 + 50);
    }

    ServerApp app;
    std::vector<std::string> steps;
};

TEST_F(ListGuidesJourney, TheFirstVisitPagesComeOnceBeforeTheNoticesAndHoldTheListMeanwhile) {
    auto& local = DataStorage::getLocalData();
    ASSERT_TRUE(local.flag(LocalData::PRIZE_LIST_TUTORIAL));
    const auto scene = HomeScreen::open(*app, NEW, false, true);
    const auto tutorial = scene->firstVisitTutorial();
    ASSERT_TRUE(tutorial && tutorial->getSprite() && tutorial->getSprite()->stage());

    // Seen as soon as it shows, on disk too: an app that stops now never shows it again.
    DataStorage::loadLocalData();
    for (const auto flag :
         {LocalData::PRIZE_LIST_TUTORIAL, LocalData::TUTORIAL_MODE, LocalData::PRACTICE_TUTORIAL})
        EXPECT_FALSE(DataStorage::getLocalData().flag(flag)) << flag;
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::CATEGORY_TAB_TUTORIAL));

    app->frame(1000);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(scene->processNow());
    EXPECT_FALSE(app->find("listService")->isTouchable());
    // The pending frames wait for the pages.
    EXPECT_FALSE(visible("tutorialFrame4CategoryTab"));

    const auto& pages = *tutorial->pages();
    ASSERT_EQ(pages.pages().size(), 3U);
    app->tap("btnNext");
    EXPECT_EQ(pages.currentPage(), 1);
    // A second tap inside the lock is lost.
    app->frame(300);
    app->tap("btnNext");
    EXPECT_EQ(pages.currentPage(), 1);
    app->frame(500);
    turnPage();
    EXPECT_EQ(pages.currentPage(), 2);
    app->tap("btnNext");
    // A tap during the last page's fade is lost too, and the notices still wait.
    app->frame(100);
    app->tap("btnNext");
    EXPECT_EQ(pages.currentPage(), 3);
    EXPECT_TRUE(steps.empty());

    ASSERT_TRUE(app->waitUntil([&] { return !tutorial->getSprite(); }, "the pages to go"));
    EXPECT_TRUE(visible("tutorialFrame4CategoryTab"));
    HomeScreen::closeNotices(*app, *scene);
    EXPECT_EQ(steps, (std::vector<std::string>{"notices"}));
    EXPECT_TRUE(app->find("listService")->isTouchable());

    // The next list goes straight to its notices.
    const auto again = HomeScreen::open(*app, NEW, true, true);
    EXPECT_FALSE(again->firstVisitTutorial());
    EXPECT_EQ(steps.size(), 2U);
}

TEST_F(ListGuidesJourney, TheTabsGuideFramesTheTabsPointsAtThemAndLeavesNothingBehind) {
    HomeScreen::skipGuides();
    DataStorage::getLocalData().setFlag(LocalData::CATEGORY_TAB_TUTORIAL, true);
    const auto scene = HomeScreen::open(*app, NEW, true, true);
    EXPECT_TRUE(visible("tutorialFrame4CategoryTab"));
    // It draws: its picture has come, and it surrounds the tabs.
    const auto frame = as<TutorialFrame>(app->find("tutorialFrame4CategoryTab"));
    ASSERT_TRUE(app->waitUntil([&] { return frame->texture() != nullptr; }, "the frame's picture"));
    const auto tabs = app->find("listCategory")->boundsIn(nullptr);
    const auto around = frame->boundsIn(nullptr);
    EXPECT_LT(around.x, tabs.x);
    EXPECT_GT(around.right(), tabs.right());
    EXPECT_GT(frame->alpha(), 0);

    scene->changeCategoryByCategoryId(PLUSH);
    const auto tutorial = std::dynamic_pointer_cast<TutorialManager4CategoryTab>(scene->additionTutorial());
    ASSERT_TRUE(tutorial);
    ASSERT_TRUE(app->waitUntil([&] { return tutorial->getSprite() && tutorial->getSprite()->stage(); },
                               "the tabs' guide"));
    EXPECT_FALSE(DataStorage::getLocalData().flag(LocalData::CATEGORY_TAB_TUTORIAL));
    EXPECT_TRUE(visible("tutorialFrame4CategoryTab"));

    turnPage();
    ASSERT_EQ(tutorial->pointers().size(), 2U);
    for (const auto& pointer : tutorial->pointers()) EXPECT_EQ(pointer->parent(), scene.get());
    turnPage();
    EXPECT_TRUE(tutorial->pointers().empty());
    EXPECT_FALSE(visible("imgCategoryFinger"));
    EXPECT_FALSE(visible("tutorialFrame4CategoryTab"));
    EXPECT_TRUE(visible("tutorialFrame4CategoryTabAll"));

    bool ended = false;
    tutorial->setEndCallback([&] { ended = !tutorial->getSprite()->stage(); });
    for (std::size_t page = 2; page < tutorial->pages()->pages().size(); ++page) turnPage();
    ASSERT_TRUE(app->waitUntil([&] { return tutorial->isEnded(); }, "the guide to end"));
    EXPECT_TRUE(ended) << "the end callback ran before the overlay had gone";
    EXPECT_FALSE(visible("tutorialFrame4CategoryTabAll"));
    EXPECT_FALSE(visible("tutorialFrame4CategoryTab"));
    EXPECT_FALSE(visible("imgCategoryTap"));
}

// The assist guide of the notices talks alone: the frames of the guides still due wait for its end.
TEST_F(ListGuidesJourney, TheAssistGuideHidesTheOtherGuidesFramesUntilItEnds) {
    HomeScreen::skipGuides();
    auto& local = DataStorage::getLocalData();
    local.setFlag(LocalData::MISSION_TUTORIAL, true);
    local.setFlag(LocalData::NEED_ASSIST_TUTORIAL, true);
    const auto scene = HomeScreen::open(*app, NEW, false, true);
    ASSERT_TRUE(app->waitUntil([&] { return visible("TutorialGetAssistLayout"); }, "the assist guide"));
    EXPECT_FALSE(visible("tutorialFrame4Mission"));
    while (app->find("btnNext")) turnPage();
    ASSERT_TRUE(app->waitUntil([&] { return !app->find("TutorialGetAssistLayout"); }, "the guide to end"));
    EXPECT_TRUE(visible("tutorialFrame4Mission"));
    EXPECT_FALSE(DataStorage::getLocalData().flag(LocalData::NEED_ASSIST_TUTORIAL));
}

// The search guide points at the panel's search key, which opens above the bottom bar, also where a tall
// screen has moved the bar down.
TEST(SearchGuide, PointsAtTheSearchKeyOnEveryHeightOfScreen) {
    for (const auto size : {WindowSize{640, 1136}, WindowSize{640, 1422}}) {
        SCOPED_TRACE(size.height);
        Options options;
        options.size = size;
        ServerApp app(options);
        HomeScreen::skipGuides();
        DataStorage::getLocalData().setFlag(LocalData::PRIZE_SEARCH_TUTORIAL, true);
        const auto scene = HomeScreen::open(*app, NEW, true, true);
        app->tap("btnOpenSearch");
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto tutorial = scene->additionTutorial();
                return tutorial && tutorial->getSprite() && tutorial->getSprite()->stage();
            },
            "the search guide"));
        app->tap("btnNext");
        app->frame(TutorialPages::PAGE_LOCK_SECONDS * 1000 + 50);

        const auto page = as<DisplayObjectContainer>(app->find("page2"));
        ASSERT_TRUE(page);
        const auto finger = DisplayUtil::find(*page, "imgFinger")->boundsIn(nullptr);
        const auto key = app->find("btnSearch")->boundsIn(nullptr);
        // The paw points down: its tip is the middle of its lower edge.
        EXPECT_GT(finger.x + finger.width / 2, key.x);
        EXPECT_LT(finger.x + finger.width / 2, key.right());
        EXPECT_LE(finger.bottom(), key.y);
        EXPECT_GT(finger.bottom(), key.y - 16);
    }
}

// The first visit's second page frames the coins of the top bar and its last page the bottom bar, also where
// a tall screen has moved the bars to its edges.
TEST(FirstVisitGuide, FramesTheBarsOnEveryHeightOfScreen) {
    for (const auto size : {WindowSize{640, 1136}, WindowSize{640, 1422}}) {
        SCOPED_TRACE(size.height);
        Options options;
        options.size = size;
        ServerApp app(options);
        const auto scene = HomeScreen::open(*app, NEW, false, true);
        const auto tutorial = scene->firstVisitTutorial();
        ASSERT_TRUE(tutorial && tutorial->getSprite());
        const auto list = as<DisplayObjectContainer>(app->find(PrizeListScene::LAYOUT));
        const auto turn = [&] {
            app->tap("btnNext");
            app->frame(TutorialPages::PAGE_LOCK_SECONDS * 1000 + 50);
        };
        turn();
        ASSERT_EQ(tutorial->pages()->currentPage(), 1);
        const auto coinFrame =
            DisplayUtil::find(*tutorial->pages()->pages()[1], TutorialPages::TOP_FRAME)->boundsIn(nullptr);
        const auto coins = DisplayUtil::find(*list, "txtMoney")->boundsIn(nullptr);
        EXPECT_TRUE(coinFrame.contains(coins.center()));

        turn();
        ASSERT_EQ(tutorial->pages()->currentPage(), 2);
        const auto page = tutorial->pages()->pages()[2];
        const auto frame = DisplayUtil::find(*page, "imgFrame2")->boundsIn(nullptr);
        const auto bar = DisplayUtil::find(*list, "imgUnderMenu")->boundsIn(nullptr);
        EXPECT_LE(frame.y, bar.y);
        EXPECT_GE(frame.bottom(), bar.bottom());
        EXPECT_LT(bar.y - frame.y, 16);
    }
}

}  // namespace
}  // namespace zubrix
