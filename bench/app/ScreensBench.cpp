// Screens that wait for the player, each in the real app, its frames paced at the frame rate in real time:
// what a stretch of them costs the whole process, in percent of one core, and the draw calls in it. A dialog
// where nothing moves should draw nothing once its entrance is over and cost next to nothing; a screen with
// something moving should cost what the moving part costs.
//
// Where the prize list lies under a dialog, its banner carousel turns every few seconds: the stretch begins
// at the end of a turn, as the still list's figures do, and ends before the next.

#include <functional>
#include <string>

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "PacedFrames.h"
#include "RealApp.h"
#include "crane/CraneGame2d.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "devserver/Script.h"
#include "platform/display/Display.h"
#include "platform/runtime/Input.h"
#include "scene/prizelist/RotationBanner.h"
#include "support/FirstRun.h"
#include "support/HomeScreen.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"
#include "ui/ChargeDialog.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

// Long enough for any dialog's entrance.
constexpr int ENTRANCE_FRAMES = 120;
// A frame that draws nothing comes within this many once the screen has settled, unless it never stops.
constexpr int QUIET_LIMIT_FRAMES = 60;
// Three seconds, which with the quiet frames above fall well within the carousel's pause between turns.
constexpr int STILL_FRAMES = 180;
static_assert((QUIET_LIMIT_FRAMES + STILL_FRAMES) * Harness::FRAME_MILLIS < RotationBanner::AUTO_MOVE_MILLIS);
// The carousel waits this long for its next turn, with room to spare, and turns within the second.
constexpr int TURN_WAIT_FRAMES =
    static_cast<int>(RotationBanner::AUTO_MOVE_MILLIS / Harness::FRAME_MILLIS) + 60;
constexpr int TURN_LIMIT_FRAMES = 120;

// Runs frames as fast as they come until the condition holds or the frames run out; whether it held. Unlike
// Harness::waitUntil, running out is no failure: a screen that never settles is measured as it is.
bool framesUntil(Harness& app, const std::function<bool()>& condition, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (condition()) return true;
        app.frame();
    }
    return condition();
}

Ref<RotationBanner> turningBanner(Harness& app) {
    const auto banner = as<RotationBanner>(app.find("rotationBanner"));
    return banner && banner->stage() && banner->inForce().size() >= 2 ? banner : nullptr;
}

// From the end of a turn of the carousel, if one lies under the screen.
void afterTurn(Harness& app) {
    const auto banner = turningBanner(app);
    if (!banner) return;
    framesUntil(
        app, [&] { return banner->isMoving(); }, TURN_WAIT_FRAMES);
    framesUntil(
        app, [&] { return !banner->isMoving(); }, TURN_LIMIT_FRAMES);
}

void report(benchmark::State& state, const PacedFrames& frames) {
    state.counters["core_percent"] = frames.corePercent();
    state.counters["draw_calls"] = frames.drawCalls;
    state.counters["frames_drawn"] = frames.drawn;
    state.counters["frames"] = frames.frames;
    if (const auto failed = RealApp::failures(); !failed.empty()) state.SkipWithError(failed.c_str());
}

// The screen as it waits: past its entrance and the last turn of a carousel under it, from a frame that draws
// nothing, once the rasteriser has caught up.
void measureWaiting(benchmark::State& state, Harness& app) {
    for (auto _ : state) {
        for (int frame = 0; frame < ENTRANCE_FRAMES; ++frame) app.frame();
        afterTurn(app);
        framesUntil(
            app, [&] { return app.display().drawCalls() == 0; }, QUIET_LIMIT_FRAMES);
        glFinish();
        PacedFrames frames(app);
        while (frames.frames < STILL_FRAMES) frames.frame();
        report(state, frames);
    }
}

// A player who has seen the options and the guides: the menu's mark, which bobs until then, is gone.
void returningPlayer() {
    DataStorage::getLocalData().setFlag(LocalData::SHOWN_PUSH_OPTION, true);
}

void welcomeOverTitle(benchmark::State& state) {
    TestServer served;
    served.server->script().setNotices(true);
    Options options;
    options.lang = "en";
    Harness app(served.pointAt(options), true);
    keepServerInStep(app, served.server->script());
    SceneRoutes::get().firstRun = nullptr;
    app.waitUntil([&] { return app.find("inputName") && app.find("inputName")->stage(); },
                  "the account dialog");
    FirstRun::tapWhenReachable(app, "inputName");
    Input::send(TextEvent{"Mochi"});
    app.frame();
    FirstRun::tapWhenReachable(app, "btnLogin");
    if (!HomeScreen::messageShows(app, "the welcome")) return state.SkipWithError("no welcome showed");
    measureWaiting(state, app);
}

void messageOverList(benchmark::State& state) {
    RealApp app;
    returningPlayer();
    app.openPrizeList();
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, "A message for the player.");
    if (!HomeScreen::messageShows(*app, "the message box"))
        return state.SkipWithError("no message box showed");
    measureWaiting(state, *app);
}

void listGuide(benchmark::State& state) {
    RealApp app;
    returningPlayer();
    DataStorage::getLocalData().setFlag(LocalData::NEED_ASSIST_TUTORIAL, false);
    HomeScreen::open(*app, 0, false, true);
    if (!app->waitUntil([&] { return app->find("btnNext") != nullptr; }, "the guide's first page"))
        return state.SkipWithError("the prize list showed no guide");
    measureWaiting(state, *app);
}

void continuePanel(benchmark::State& state) {
    RealApp app;
    app.openPrizeList();
    app.startPlay();
    app.dropCrane();
    const auto waiting = [&] {
        const auto* crane = app.crane();
        const auto no = app->find("btnNo") ? app->find("btnNo") : app->find("btnNo2");
        return crane && crane->getPlayState() == CranePlayInfo::STATE_WAIT_CONTINUE && no && no->stage();
    };
    if (!app->waitUntil(waiting, "the continue panel", 180000))
        return state.SkipWithError("the play showed no continue panel");
    measureWaiting(state, *app);
}

// The store edition's list of coins, over the prize list.
void store(benchmark::State& state) {
    RealApp app;
    returningPlayer();
    app.openPrizeList();
    ChargeDialog::showChargeItemList({}, {});
    if (!app->waitUntil([&] { return app->find("btnClose") && app->find("btnClose")->stage(); }, "the store"))
        return state.SkipWithError("the store did not open");
    measureWaiting(state, *app);
}

// The prize list through one turn of its carousel, from the turn's first frame to its last.
void carouselTurning(benchmark::State& state) {
    RealApp app;
    returningPlayer();
    app.openPrizeList();
    for (int frame = 0; frame < ENTRANCE_FRAMES; ++frame) app->frame();
    const auto banner = turningBanner(*app);
    if (!banner) return state.SkipWithError("the prize list shows no carousel of banners that turns");
    for (auto _ : state) {
        afterTurn(*app);
        framesUntil(
            *app, [&] { return app->display().drawCalls() == 0; }, QUIET_LIMIT_FRAMES);
        glFinish();
        framesUntil(
            *app, [&] { return banner->isMoving(); }, TURN_WAIT_FRAMES);
        PacedFrames frames(*app);
        while (banner->isMoving() && frames.frames < TURN_LIMIT_FRAMES) frames.frame();
        glFinish();
        report(state, frames);
    }
}

BENCHMARK(welcomeOverTitle)
    ->Name("app/welcome dialog over the title")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(messageOverList)
    ->Name("app/message box over the prize list")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(listGuide)
    ->Name("app/prize list's first-visit guide")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(carouselTurning)
    ->Name("app/prize list, its carousel turning")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(continuePanel)
    ->Name("app/continue panel of a crane game")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(store)->Name("app/store over the prize list")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
