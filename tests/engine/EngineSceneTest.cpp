/*
 * Checks how scenes replace each other: the first one shown at once, later ones under a transition
 * that grows over the old scene and shrinks off the new. A switch has two steps, switchScene() and
 * then the scene's own report that it is ready, which tests give with ready(); the transition then
 * runs over the following frames. With frames of 16 ms and tweens of 0.5 s, the number of frames
 * run decides which phase a check sees. Later tests cover pushed scenes and the bars and shades
 * drawn beside the design area.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/RsrcManager.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Bitmap.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

using Kind = IScene::Kind;

// The embedded transition with a quad for its picture.
constexpr const char* TRANSITION =
    R"({"layout": {"cls": "display.Sprite", "params": {"name": "SwitchSceneLayout"},
  "children": [{"cls": "display.Quad", "constructorParams": [{"value": 384}, {"value": 384}],
    "params": {"name": "loading_crim", "pivotX": 192, "pivotY": 192, "x": 192, "y": 192},
    "tweenData": [
      {"twname": "show", "time": 0.5, "from": {"scaleX": 0.33, "scaleY": 0.33},
       "properties": {"scaleX": 20, "scaleY": 20, "transition": "easeInCubic"}},
      {"twname": "close", "time": 0.5, "from": {"scaleX": 6.66, "scaleY": 6.66},
       "properties": {"scaleX": 0, "scaleY": 0, "transition": "easeInQuad"}}]}]}})";

struct EngineScenes : EngineFixture {
    // Hides the fixture's start() and adds what a transition needs once the engine exists. A test
    // that wants no transition picture calls EngineFixture::start() by name instead.
    void start(EngineStart boot = {}) {
        EngineFixture::start(std::move(boot));
        const auto builder = Engine::makeLayoutBuilder(std::make_shared<NoAssets>());
        VeskGlobal::addLinkers(builder->classes());  // and the toolkit's easing curves
        Engine::setUiBuilder(builder);
        // The layout must be stored under this name, which is also the one transitionPicture()
        // looks for among the engine's children.
        Engine::assetManager().addObject("SwitchSceneLayout", Json::parse(TRANSITION));
    }

    // Frames until the scene is swapped in, its transition just beginning to shrink.
    bool runUntilShown(const Ref<TestScene>& scene) {
        // 90 frames are 1440 ms, well past the 500 ms in which the picture grows. The limit keeps
        // a switch that never completes from looping forever.
        for (int i = 0; i < 90 && Engine::getScene() != scene; ++i) frame();
        // False as well when the scene is in but the picture has gone, since callers need the
        // moment in between.
        return Engine::getScene() == scene && transitionPicture();
    }

    // The transition's picture while a switch covers or uncovers the screen; null otherwise.
    Ref<DisplayObject> transitionPicture() const {
        const auto transition = as<DisplayObjectContainer>(engine().childByName("SwitchSceneLayout"));
        return transition ? transition->childByName("loading_crim") : nullptr;
    }

    // The first switch, which shows its scene at once.
    Ref<TestScene> showFirst(Kind kind = Kind::Title) {
        const auto scene = make<TestScene>(kind);
        Engine::switchScene(scene);
        // Reports the set-up as done, which makes the scene current before this returns.
        scene->ready();
        return scene;
    }
};

TEST_F(EngineScenes, BootsToItsInitialSceneAndShowsTheFirstSceneWithoutATransition) {
    const auto boot = make<TestScene>();
    EngineStart start;
    start.initialScene = [boot] { return boot; };
    this->start(std::move(start));
    EXPECT_EQ(boot->setups, 1);
    // The boot scene has not reported ready, so the loading pop-up stays.
    EXPECT_TRUE(Engine::isLoadingDisplaying());
    EXPECT_FALSE(Engine::titleNow());

    const auto title = make<TestScene>(Kind::Title);
    Engine::switchScene(title);
    EXPECT_FALSE(Engine::titleNow());
    title->ready();
    EXPECT_TRUE(Engine::titleNow());
    EXPECT_EQ(Engine::getScene(), title);
    // The scene is the lowest child, so whatever else the engine shows lies over it.
    EXPECT_EQ(engine().childAt(0), title);
    EXPECT_EQ(title->x(), Engine::sceneX());
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    settle();
    // Without a transition there is none to end, so the scene is not told of one even after enough
    // frames for it.
    EXPECT_EQ(title->switchesEnded, 0);
}

TEST_F(EngineScenes, SwitchesUnderTheTransitionAndSweepsAwayTheOldSceneAndItsDialogs) {
    start();
    std::vector<EngineHooks::PrizeNames> released;
    Engine::hooks().releasePrizeTextures = [&](const EngineHooks::PrizeNames& keep) {
        released.push_back(keep);
    };
    const auto title = showFirst();

    Engine::hooks().isTestUser = [] { return true; };
    // A speed-up left by the old scene must not carry over; the check below finds it back at 1
    // before the new scene is ready.
    Engine::setTimeScale(3);
    const auto crane = make<TestScene>(Kind::CraneGame);
    crane->keep = std::vector<std::string>{"prize.png"};
    Engine::switchScene(crane);
    EXPECT_EQ(Engine::timeScale(), 1);
    EXPECT_TRUE(Engine::isLoadingDisplaying());
    const auto dialog = make<Sprite>();
    // Opened while the switch is under way, so the sweep has to cover late dialogs too.
    Engine::addPopUp(dialog);
    crane->ready();
    EXPECT_EQ(Engine::getScene(), title);  // the old scene stays until the transition covers it
    EXPECT_TRUE(Engine::isSwitching());
    // The layout's picture grows over the screen, then shrinks off the new scene.
    ASSERT_TRUE(transitionPicture());
    EXPECT_NEAR(transitionPicture()->scaleX(), 0.33, 1e-9);
    // 320 ms of the 500 ms of growth, a share of 0.64. The curve easeInCubic turns that into about
    // 0.26, so the scale is near 0.33 + 19.67 x 0.26 = 5.5, well over 1, and the old scene is
    // still in place.
    frames(20);
    EXPECT_EQ(Engine::getScene(), title);
    EXPECT_GT(transitionPicture()->scaleX(), 1);
    // 35 frames make 560 ms, past the end of the growth. The scenes have been swapped and the
    // picture is already shrinking from 6.66.
    frames(15);
    EXPECT_EQ(Engine::getScene(), crane);
    ASSERT_TRUE(transitionPicture());
    EXPECT_LT(transitionPicture()->scaleX(), 6.66);

    settle();
    EXPECT_EQ(Engine::getScene(), crane);
    EXPECT_EQ(engine().childAt(0), crane);
    EXPECT_TRUE(title->isDisposed());
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    EXPECT_EQ(crane->switchesEnded, 1);
    EXPECT_FALSE(Engine::isSwitching());
    EXPECT_FALSE(Engine::titleNow());
    // A tester sees the memory read-out on top, refreshed once a second.
    EXPECT_EQ(engine().childAt(engine().numChildren() - 1).get(), &engine().memoryReadout());
    // 70 frames are 1120 ms, just over the second between two refreshes.
    frames(70);
    EXPECT_TRUE(engine().memoryReadout().text().starts_with("free:"));
    EXPECT_TRUE(reports.empty()) << reports.front();

    // Into the prize list everything goes; between two prize lists nothing.
    for (int i = 0; i < 2; ++i) {
        const auto list = make<TestScene>(Kind::PrizeList);
        Engine::switchScene(list);
        list->ready();
        settle();
        ASSERT_EQ(Engine::getScene(), list);
    }
    // Two calls for four switches. The first scene and the step from list to list release nothing;
    // the crane scene passes the names it wants kept, and the first prize list passes nullopt,
    // which keeps none.
    EXPECT_EQ(released,
              (std::vector<EngineHooks::PrizeNames>{std::vector<std::string>{"prize.png"}, std::nullopt}));
}

TEST_F(EngineScenes, LetsTheLaterOfTwoOverlappingSwitchesWin) {
    start();
    const auto first = showFirst();

    // The second switch begins while the first scene prepares.
    const auto preparing = make<TestScene>();
    const auto later = make<TestScene>();
    Engine::switchScene(preparing);
    Engine::switchScene(later);
    // The scene that lost is disposed at once, not when its set-up would have ended.
    EXPECT_TRUE(preparing->isDisposed());
    // A set-up that was under way may still report ready after its scene has lost. That late
    // report must not bring the scene in.
    preparing->ready();
    later->ready();
    settle();
    EXPECT_EQ(Engine::getScene(), later);
    EXPECT_TRUE(first->isDisposed());

    // Or while the first transition grows.
    const auto covering = make<TestScene>();
    const auto last = make<TestScene>();
    Engine::switchScene(covering);
    covering->ready();
    // 160 ms of the 500 ms of growth: the picture does not cover the screen yet, so the scene
    // waiting behind it has not been swapped in.
    frames(10);
    Engine::switchScene(last);
    EXPECT_TRUE(covering->isDisposed());
    last->ready();
    settle();
    EXPECT_EQ(Engine::getScene(), last);
    EXPECT_TRUE(later->isDisposed());
    EXPECT_EQ(last->switchesEnded, 1);
    // A scene dropped before it was shown is not told that its transition ended; just the one that
    // stays hears it, once.
    EXPECT_EQ(covering->switchesEnded, 0);
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    EXPECT_FALSE(Engine::isSwitching());

    // Or right as the last transition begins to shrink off its scene.
    const auto shown = make<TestScene>();
    Engine::switchScene(shown);
    shown->ready();
    // Here the scene is already current when the next switch comes, so it has to be swept away
    // like any shown scene, and the transition in progress has to give way to a new one.
    ASSERT_TRUE(runUntilShown(shown));
    const auto after = make<TestScene>();
    Engine::switchScene(after);
    after->ready();
    settle();
    EXPECT_EQ(Engine::getScene(), after);
    EXPECT_EQ(engine().childAt(0), after);
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_EQ(after->switchesEnded, 1);
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    EXPECT_FALSE(Engine::isSwitching());
}

TEST_F(EngineScenes, SwitchesWithoutAPictureWhenTheTransitionsLayoutIsMissing) {
    // Called by name to skip the layout that the derived start() would add.
    EngineFixture::start();
    const auto first = showFirst();
    const auto next = make<TestScene>();
    Engine::switchScene(next);
    // With no picture to wait for, the swap is complete when this returns; no frame runs before
    // the checks.
    next->ready();
    EXPECT_EQ(Engine::getScene(), next);
    EXPECT_TRUE(first->isDisposed());
    // The scene is still told that the switch ended, unlike a first scene, because here an old
    // scene was replaced.
    EXPECT_EQ(next->switchesEnded, 1);
    EXPECT_FALSE(Engine::isSwitching());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
}

TEST_F(EngineScenes, PushesASceneAsAModalPopUpOnceReady) {
    start();
    showFirst();
    const auto page = make<TestScene>();
    Engine::pushScene(page, true);
    EXPECT_TRUE(Engine::isLoadingDisplaying());
    page->ready();
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    EXPECT_TRUE(PopUpManager::isModal(page.get()));
    // A pushed scene lies over the current one and does not take its place.
    EXPECT_NE(Engine::getScene(), page);
    // The page is the topmost child, so the call without an argument takes it and disposes it.
    Engine::removePopUp();
    EXPECT_TRUE(page->isDisposed());
}

TEST_F(EngineScenes, AddsTheSideBarsWhenTheirPictureArrivesAndHidesThemForThePrizeList) {
    Files::makeFolder(package + "/assets/png");
    // 60 pixels wider than the design width of 640, so 30 stick out on each side. That is where
    // the x of -30 below comes from.
    Bitmap(700, 1136, 0xFF00FF00).savePng(package + "/" + Engine::SIDE_BAR_PATH);
    // Calls init() directly because start() would run frames, and the picture's load has to be
    // still in flight at the next step.
    display = Engine::init({});
    EXPECT_EQ(Engine::stage2D(), display);
    // The setting file's set-up ends the loads in flight: the bars are asked for again with the next scene.
    RsrcManager::getInstance().finishLoading();
    frames(4);
    EXPECT_FALSE(engine().imgSideBar());
    showFirst();
    frames(4);
    // The scene, the side bars, the top bar and the bottom bar, from the lowest up.
    ASSERT_EQ(engine().numChildren(), 4);
    const Ref<DisplayObject> sideBar = engine().imgSideBar();
    EXPECT_EQ(engine().childAt(1), sideBar);
    EXPECT_EQ(sideBar->x(), -30);
    // Only the strips beside the design area are drawn.
    const auto drawn = sideBar->boundsIn(nullptr);
    EXPECT_EQ(drawn.width, 700);
    // The two children are the left and the right strip. One ends where the design area begins and
    // the other starts where it ends, so neither is drawn under the scene.
    EXPECT_TRUE(engine().imgSideBar()->childAt(0)->boundsIn(nullptr).right() <= Engine::sceneX());
    EXPECT_TRUE(engine().imgSideBar()->childAt(1)->boundsIn(nullptr).x >=
                Engine::sceneX() + Engine::SCENE_WIDTH);
    EXPECT_EQ(engine().childAt(2), engine().quadTopBar());
    EXPECT_EQ(engine().quadTopBar()->y(), Engine::sceneY() - Engine::BAR_HEIGHT);
    EXPECT_EQ(engine().childAt(3), engine().quadBottomBar());
    EXPECT_EQ(engine().quadBottomBar()->y(), Engine::sceneY() + Engine::SCENE_HEIGHT);
    EXPECT_TRUE(sideBar->isVisible());

    const auto list = make<TestScene>(Kind::PrizeList);
    Engine::switchScene(list);
    list->ready();
    settle();
    // The bars keep their place above the new scene and are merely hidden, so a later scene can
    // show them again.
    EXPECT_EQ(engine().childAt(1), sideBar);
    EXPECT_FALSE(sideBar->isVisible());
}

// On a screen taller than the design area, the bars reach the edges, over whatever the scene has beyond it.
struct TallEngineScenes : EngineScenes {
    void SetUp() override {
        // Must come before the base SetUp(), which opens the window with this size.
        windowSize = {640, 1422};
        EngineScenes::SetUp();
    }
};

TEST_F(TallEngineScenes, TheTopAndBottomBarsReachTheEdgesOfATallScreen) {
    Files::makeFolder(package + "/assets/png");
    Bitmap(700, 1422, 0xFF00FF00).savePng(package + "/" + Engine::SIDE_BAR_PATH);
    start();
    showFirst();
    frames(4);
    ASSERT_TRUE(engine().quadTopBar() && engine().quadBottomBar());
    // The height left over is split evenly above and below the design area, so each bar has to
    // fill one half.
    ASSERT_EQ(Engine::sceneY(), (1422 - Engine::SCENE_HEIGHT) / 2);
    EXPECT_EQ(engine().quadTopBar()->y(), 0);
    EXPECT_EQ(engine().quadTopBar()->height(), Engine::sceneY());
    EXPECT_EQ(engine().quadBottomBar()->y() + engine().quadBottomBar()->height(), 1422);
}

// On a screen wider than the design area, a shade that a screen lays over its scene reaches over the side
// bars too, at the shade's alpha as drawn, and goes with it.
struct WideEngineScenes : EngineScenes {
    void SetUp() override {
        // As with the tall screen, the size has to be set before the window is opened.
        windowSize = {852, 1136};
        EngineScenes::SetUp();
    }
};

TEST_F(WideEngineScenes, AShadeOverTheSceneShadesTheSideBarsForAsLongAsItShows) {
    Files::makeFolder(package + "/assets/png");
    Bitmap(852, 1136, 0xFF00FF00).savePng(package + "/" + Engine::SIDE_BAR_PATH);
    start();
    const auto scene = showFirst();
    frames(4);
    ASSERT_TRUE(engine().imgSideBar());
    // (852 - 640) / 2 = 106 pixels on each side are left for the side bars.
    ASSERT_EQ(Engine::sceneX(), 106);
    const auto panel = make<Sprite>();
    const auto shade = make<Quad>(Engine::SCENE_WIDTH, Engine::SCENE_HEIGHT, 0x6C2813);
    shade->setAlpha(0.5);
    // The shade sits in a panel and not directly in the scene, so the checks below can change the
    // parent and see whether the bars follow it.
    panel->addChild(shade);
    scene->addChild(panel);
    Engine::shadeBars(shade);
    const auto barShade = engine().childByName("barShade");
    ASSERT_TRUE(barShade);
    // Above the bottom bar, and so above the bars added before it. A lower place would leave some
    // of them unshaded.
    EXPECT_GT(engine().childIndex(barShade.get()), engine().childIndex(engine().quadBottomBar().get()));
    const auto covered = barShade->boundsIn(nullptr);
    EXPECT_EQ(covered.x, 0);
    EXPECT_EQ(covered.width, 852);
    EXPECT_DOUBLE_EQ(barShade->alpha(), 0.5);
    EXPECT_TRUE(barShade->isVisible());

    // It fades with the panel, and hides with it.
    panel->setAlpha(0.5);
    frames(1);
    // The panel's 0.5 times the shade's own 0.5. Copying the shade's alpha alone would leave 0.5
    // here and make the bars darker than the scene.
    EXPECT_DOUBLE_EQ(barShade->alpha(), 0.25);
    panel->setVisible(false);
    // The bar shade follows its source once a frame, so a change in the panel shows after the next
    // one.
    frames(1);
    EXPECT_FALSE(barShade->isVisible());

    panel->removeFromParent(true);
    frames(1);
    EXPECT_FALSE(engine().childByName("barShade"));
    // The test's own reference keeps the object alive, so its disposal can still be checked after
    // the engine has let go of it.
    EXPECT_TRUE(barShade->isDisposed());
}

}  // namespace
}  // namespace zubrix
