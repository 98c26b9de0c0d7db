#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "crane/CraneGame4Practice.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/GameDef.h"
#include "engine/Engine.h"
#include "scene/tutorial/TutorialScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

constexpr const char* PAGE_SETTING = "tutorial.page.show.num";

// The first-run slides of a new account, entered as the title enters them.
class TutorialSceneTest : public testing::Test {
protected:
    // Sets the page count of the setting file (none: absent), then shows the slides.
    void open(const std::optional<WireValue>& pages) {
        auto& others = GameSetting::def()->dict->others;
        others.erase(PAGE_SETTING);
        if (pages) others[PAGE_SETTING] = *pages;
        scene = make<TutorialScene>();
        Engine::switchScene(scene);
        ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() == scene && !Engine::isSwitching(); },
                                   "the slides"));
    }

    bool shown(const std::string& name) const {
        const auto object = app->find(name);
        return object && object->isVisible() && object->stage();
    }
    // The marks' places, and whether each shows.
    double markX(int n) const { return app->find("num" + std::to_string(n))->x(); }

    // Taps Next once it takes a tap.
    void next() {
        ASSERT_TRUE(app->waitUntil([this] { return scene->nextEnabled(); }, "Next to unlock"));
        app->tap("btnNext");
    }

    ServerApp app;
    Ref<TutorialScene> scene;
};

// The setting asks for a number of slides; the scene keeps it between one and the five that the layout has,
// hides the rest with their marks, and spreads the marks it shows over the row unless all five show.
TEST_F(TutorialSceneTest, ShowsTheSlidesThatTheSettingAsksForWithinThoseThatExist) {
    struct Case {
        std::optional<WireValue> setting;
        unsigned pages;
    };
    const Case cases[] = {{std::nullopt, 4}, {WireValue("3"), 4}, {WireValue(5), 5}, {WireValue(9), 5},
                          {WireValue(1), 1}, {WireValue(0), 1},   {WireValue(-3), 1}};
    for (const auto& [setting, pages] : cases) {
        SCOPED_TRACE(pages);
        open(setting);
        EXPECT_EQ(scene->pageCount(), pages);
        for (unsigned n = 1; n <= TutorialScene::PAGE_MAX; ++n) {
            EXPECT_EQ(app->find("page" + std::to_string(n))->isVisible(), n <= pages) << "page " << n;
            EXPECT_EQ(app->find("num" + std::to_string(n))->isVisible(), n <= pages) << "mark " << n;
        }
    }
    // Four marks over the 300-point row of 40-point marks: 28 points apart and from the ends.
    open(std::nullopt);
    for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(markX(n), 28 + (n - 1) * 68.0);
    open(WireValue(5));
    for (int n = 1; n <= 5; ++n) EXPECT_DOUBLE_EQ(markX(n), (n - 1) * 65.0) << "where the layout puts it";
}

// Next is locked at first and after each tap; each tap shows the next slide, and the tap on the last one
// leaves for the first run's practice machine, leaving the tutorial mode set and the slides gone.
TEST_F(TutorialSceneTest, NextTurnsTheSlidesAndTheLastLeadsIntoThePractice) {
    open(std::nullopt);
    EXPECT_FALSE(scene->nextEnabled()) << "locked as the slides come in";
    app->tap("btnNext");
    EXPECT_EQ(scene->page(), 0u);

    next();
    EXPECT_EQ(scene->page(), 1u);
    EXPECT_FALSE(scene->nextEnabled());
    app->tap("btnNext");
    EXPECT_EQ(scene->page(), 1u) << "a tap during the lock";
    ASSERT_TRUE(app->waitUntil([this] { return app->find("page1")->alpha() == 0; }, "the first slide to go"));
    EXPECT_EQ(app->find("page2")->alpha(), 1);

    next();
    next();
    EXPECT_EQ(scene->page(), 3u);
    next();
    ASSERT_TRUE(
        app->waitUntil([] { return as<CraneGame4Practice>(Engine::getScene()) != nullptr; }, "the practice"));
    const auto practice = as<CraneGame4Practice>(Engine::getScene());
    EXPECT_EQ(practice->getCraneGameDefId(), CraneGame2d::CRANEGAME_MODE_PRACTICE);
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE));
    EXPECT_TRUE(scene->isDisposed());
    EXPECT_FALSE(app->find("TutorialLayout1"));
}

// A single slide: the first tap on Next leaves.
TEST_F(TutorialSceneTest, OneSlideLeavesAtTheFirstTap) {
    open(WireValue(1));
    next();
    EXPECT_TRUE(
        app->waitUntil([] { return as<CraneGame4Practice>(Engine::getScene()) != nullptr; }, "the practice"));
}

// The practice entry of the prize list's menu asks first, then opens the practice machine. (With missions on,
// the bar's key of that name gives way to the missions.)
TEST_F(TutorialSceneTest, ThePrizeListsPracticeKeyOpensThePracticeMachine) {
    const auto list = HomeScreen::open(*app);
    app->tap("btnMenu");
    ASSERT_TRUE(app->waitUntil([&] { return list->isLeftMenuOpen() && !list->processNow(); }, "the menu"));
    const auto menu = as<DisplayObjectContainer>(app->find("leftMenu"));
    ASSERT_TRUE(menu);
    app->tap(DisplayUtil::find(*menu, "btnPractice"));
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the question"));
    const auto yes = DisplayUtil::find(*HomeScreen::message(*app), "btnYes");
    app->tap(yes);
    ASSERT_TRUE(
        app->waitUntil([] { return as<CraneGame4Practice>(Engine::getScene()) != nullptr; }, "the practice"));
    EXPECT_EQ(as<CraneGame4Practice>(Engine::getScene())->getCraneGameDefId(),
              CraneGame2d::CRANEGAME_MODE_PRACTICE2);
}

}  // namespace
}  // namespace zubrix
