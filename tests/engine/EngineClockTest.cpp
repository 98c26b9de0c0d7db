/*
 * Drives the engine's clocks by hand and checks what a frame, a suspension and a return to the
 * foreground do to them. The virtual clock moves when a test advances it, and frame() follows that
 * with one step of the loop, so elapsed times can be compared exactly. Game time, the display
 * clock and the loading juggler are told apart by what still moves while the window is inactive.
 * Window::setActive(true) does its catch-up inside the call, so results are read straight after it
 * unless a load is pending. TestScene, Listener and the fixture's reports record what the engine
 * told them, in order.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CheckMergeUserListener.h"
#include "engine/FocusLostListener.h"
#include "engine/JugglerEx.h"
#include "engine/ReturnBrowserListener.h"
#include "engine/RsrcManager.h"
#include "engine/SoundManager.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"

namespace zubrix {
namespace {

using EngineClock = EngineFixture;

TEST_F(EngineClock, AdvancesGameTimeByScaledFramesAndRunsOneDeferredCallbackAFrameLatestFirst) {
    start();
    const auto start = Engine::now();
    std::vector<int> ran;
    for (int i = 1; i <= 3; ++i) Engine::addSequentialCallback([&ran, i] { ran.push_back(i); });

    frame(0);  // a second frame in the same millisecond does nothing at all
    EXPECT_EQ(Engine::now(), start);
    EXPECT_TRUE(ran.empty());

    Engine::setTimeScale(1.5);
    // 17 ms at scale 1.5 make 25.5, and the engine counts 25. The fraction is not carried over
    // either: a second such frame below ends at 50, where a carried half would give 51.
    frame(17);
    EXPECT_EQ(Engine::elapsed(), 25u);
    // then() is the game time of the frame before, so now() less then() is elapsed().
    EXPECT_EQ(Engine::then(), start);
    EXPECT_EQ(Engine::now(), start + 25);
    EXPECT_EQ(ran, std::vector<int>{3});

    // Suspended: game time and its scheduler stand still; real time and deferred callbacks go on.
    int game = 0;
    int loading = 0;
    // Both delays are 10 ms, less than one 17 ms frame, so a single frame is enough to fire the
    // call on any juggler that still moves.
    Engine::juggler().delayCall(engine(), 0.01, [&] { ++game; });
    Engine::loadingJuggler().delayCall(engine(), 0.01, [&] { ++loading; });
    Engine::suspend(true);
    frames(2, 17);
    EXPECT_EQ(Engine::now(), start + 25);
    EXPECT_EQ(Engine::elapsed(), 0u);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(loading, 1);
    // The two suspended frames took the two callbacks left, still latest first and one a frame.
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 1}));

    Engine::suspend(false);
    frame(17);
    // The suspended delay was kept, not dropped: the first 25 ms of game time after it exceed the
    // 10 ms asked for.
    EXPECT_EQ(game, 1);
    EXPECT_EQ(Engine::now(), start + 50);
}

// A call that a tween's end delays on game time counts from the next frame, however long the frame that
// ended the tween: the frame that shows the end never runs it.
TEST_F(EngineClock, ACallDelayedFromATweensEndRunsNoEarlierThanTheNextFrame) {
    start();
    frame(16);
    const auto sprite = make<Sprite>();
    engine().addChild(sprite);
    bool ran = false;
    const auto tween = service<DisplayClock>().juggler().tween(sprite, 0.1);
    tween->animate("alpha", 0);
    tween->setOnComplete([&] { Engine::juggler().delayCall(engine(), 0.05, [&] { ran = true; }); });
    // The tween ends after 100 ms, so 100 ms of this frame are left over, twice the delay of 50
    // ms. Were the rest of the frame counted, the call would already run here.
    frame(200);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_FALSE(ran);
    // Exactly the 50 ms of the delay: a call is due when its time is reached, not a frame later.
    frame(50);
    EXPECT_TRUE(ran);
}

// The window goes inactive before any frame has run, so the moment of leaving is 0. That must
// count as a real time and not as "never left", which is why the boot is written out here: start()
// would first move the clock by four frames.
TEST_F(EngineClock, CatchesUpTheTimeAwayInStepsWithoutMovingTheGameClockFromAClockAtZero) {
    const auto scene = make<TestScene>();
    EngineStart boot;
    boot.initialScene = [scene] { return scene; };
    display = Engine::init(std::move(boot));
    Window::setActive(false);  // at real time 0
    ASSERT_TRUE(Engine::isSuspended());
    EXPECT_TRUE(SoundManager::isPaused());
    frames(4);
    scene->ready();
    ASSERT_EQ(scene->parent(), &engine());

    int fired = 0;
    // Due 20 s into an absence of 25 s, so it can fire in the middle of the catch-up.
    Engine::juggler().delayCall(*scene, 20, [&] { ++fired; });
    const auto displayTime = service<DisplayClock>().elapsedTime();
    const auto now = Engine::now();
    // The four frames above already spent 64 ms of the absence, so 24936 ms more make it 25000. No
    // loop step follows, which leaves the whole catch-up to setActive().
    Clock::advance(25000 - 4 * FRAME_MILLIS);
    Window::setActive(true);

    using Steps = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // Each pair is the time caught up so far and the length of the step. 25000 ms split into two
    // steps of 10000 and a rest of 5000.
    EXPECT_EQ(scene->steps, (Steps{{10000, 10000}, {20000, 10000}, {25000, 5000}}));
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(service<DisplayClock>().elapsedTime(), displayTime + 25);
    EXPECT_FALSE(Engine::isSuspended());
    EXPECT_EQ(Engine::now(), now);
    EXPECT_FALSE(SoundManager::isPaused());

    // Neither clock takes the time away as one long frame.
    frame(16);
    EXPECT_EQ(Engine::now(), now + 16);
    EXPECT_DOUBLE_EQ(service<DisplayClock>().elapsedTime(), displayTime + 25.016);
}

TEST_F(EngineClock, WaitsForPendingLoadsAndFinishesOnlyInTheForeground) {
    Files::makeFolder(package + "/rsrc");
    Files::write(package + "/rsrc/a.bin", Bytes{1, 2, 3});
    start();
    Window::setActive(false);
    frame(5000);
    bool answered = false;
    RsrcManager::getInstance().loadByteArray("rsrc/a.bin", [&](Ref<const Bytes>, bool) { answered = true; });
    // The load has to be pending when the window returns, as that is what keeps the catch-up from
    // ending.
    ASSERT_FALSE(RsrcManager::getInstance().isLoaded());

    Window::setActive(true);
    EXPECT_TRUE(Engine::isSuspended());
    // Away again before the catch-up could end: it runs once the load is answered, but holds clock and
    // music until the next return.
    Window::setActive(false);
    frames(20);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(Engine::isSuspended());
    EXPECT_TRUE(SoundManager::isPaused());

    // No load is pending any more, so this return ends the suspension inside the call, without a
    // frame.
    Window::setActive(true);
    EXPECT_FALSE(Engine::isSuspended());
    EXPECT_FALSE(SoundManager::isPaused());
}

// One object takes all three listener roles, so the calls land in one list and their order across
// the interfaces can be checked. Calls that the test does not expect are recorded too and would
// show up there.
struct Listener : Object, FocusLostListener, ReturnBrowserListener, CheckMergeUserListener {
    void focusLost() override { heard.push_back("focusLost"); }
    void returnBrowser() override { heard.push_back("returnBrowser"); }
    void mergedUser(bool, int) override { heard.push_back("mergedUser"); }
    void changedMoney() override { heard.push_back("changedMoney"); }
    void returnApp() override { heard.push_back("returnApp"); }
    std::vector<std::string> heard;
};

TEST_F(EngineClock, TellsOneShotListenersOnceAndForgetsDisposedOnes) {
    start();
    Engine::hooks().checkMergeUser = [](const Ref<CheckMergeUserListener>& listener) {
        listener->returnApp();
    };
    const auto listener = make<Listener>();
    Engine::setFocusLostListener(listener);
    Engine::setReturnBrowserListener(listener);
    Engine::setCheckMergeUserListener(listener);
    // The second round finds the slots used up. Had a listener stayed registered, its name would
    // appear twice.
    for (int i = 0; i < 2; ++i) {
        Window::setActive(false);
        frame();
        Window::setActive(true);
    }
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"focusLost", "returnApp", "returnBrowser"}));

    Engine::setReturnBrowserListener(listener);
    // The slot was filled again just before, so it is the disposal that keeps the count at three.
    listener->dispose();
    Window::setActive(false);
    Window::setActive(true);
    EXPECT_EQ(listener->heard.size(), 3u);
}

TEST_F(EngineClock, ReportsTheFirstThreeErrorsOfARunAndEachHeadOnce) {
    start();
    // One callback runs a frame, latest first, so the faults come as 3, 2, 1, 0 and the last one
    // is past the limit of three. A throwing callback does not stop the frames after it.
    for (int i = 0; i < 4; ++i)
        Engine::addSequentialCallback([i] { throw std::runtime_error("fault " + std::to_string(i)); });
    frames(4);
    EXPECT_EQ(reports, (std::vector<std::string>{"fault 3", "fault 2", "fault 1"}));

    const std::string head(Engine::REPORT_HEAD_LENGTH, 'x');
    // Both texts share their first REPORT_HEAD_LENGTH characters and differ after them, so the
    // second counts as a repeat. The first still goes out although three errors were reported
    // before it.
    Engine::traceLog(head + "first", "context");
    Engine::traceLog(head + "second");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports.back(), head + "first\ncontext");
}

TEST_F(EngineClock, TellsTheCraneGameWhenTheDeviceClockWentBack) {
    start();
    const auto crane = make<TestScene>(IScene::Kind::CraneGame);
    Engine::switchScene(crane);
    crane->ready();
    Window::setActive(false);
    // One minute before the wall time that SetUp() gave, so the device clock reads earlier on
    // return than it did at the start.
    Clock::setWallMillis(START_WALL_MILLIS - 60000);
    Window::setActive(true);
    EXPECT_EQ(crane->calls, (std::vector<std::string>{"start", "timeBacked", "finish"}));
}

}  // namespace
}  // namespace zubrix
