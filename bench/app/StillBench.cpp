// The real prize list of a returning player once it has settled, its frames paced at the frame rate in real
// time as the frame loop paces them. Its banner carousel turns every few seconds, which is motion: the still
// figures cover the stretch between two turns, from the first frame after one that draws nothing and once
// the rasteriser has finished the turn's frames, and should show no frame drawn and next to nothing of a
// core. For comparison the same screen is then measured through the next turn.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "PacedFrames.h"
#include "RealApp.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "platform/display/Display.h"
#include "scene/prizelist/RotationBanner.h"

namespace zubrix {
namespace {

constexpr int SETTLE_FRAMES = 600;
// Three seconds: well within the carousel's pause between two turns.
constexpr int STILL_FRAMES = 180;
static_assert(STILL_FRAMES * Harness::FRAME_MILLIS < RotationBanner::AUTO_MOVE_MILLIS);
// A turn's frames, with room to spare.
constexpr int TURN_FRAMES = 120;

void stillPrizeList(benchmark::State& state) {
    RealApp app;
    // A player who has seen the options: the menu's mark, which bobs until then, is gone.
    DataStorage::getLocalData().setFlag(LocalData::SHOWN_PUSH_OPTION, true);
    app.openPrizeList();
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) app->frame();
    const auto banner = as<RotationBanner>(app->find("rotationBanner"));
    if (!banner || banner->inForce().size() < 2) {
        state.SkipWithError("the prize list shows no carousel of banners that turns");
        return;
    }
    for (auto _ : state) {
        // From the end of a turn.
        app->waitUntil([&] { return banner->isMoving(); }, "a turn of the carousel");
        app->waitUntil([&] { return !banner->isMoving(); }, "the end of the turn");
        app->waitUntil([&] { return app->display().drawCalls() == 0; }, "a frame that draws nothing");
        glFinish();
        PacedFrames still(*app);
        while (still.frames < STILL_FRAMES) still.frame();
        state.counters["draw_calls"] = still.drawCalls;
        state.counters["frames_drawn"] = still.drawn;
        state.counters["core_percent"] = still.corePercent();

        // Through the next turn and to its end.
        PacedFrames turning(*app);
        bool turned = false;
        while (!(turned && !banner->isMoving()) && turning.frames < STILL_FRAMES + TURN_FRAMES) {
            turning.frame();
            turned = turned || banner->isMoving();
        }
        state.counters["turn_frames_drawn"] = turning.drawn;
        state.counters["with_turn_core_percent"] = turning.corePercent();
    }
    if (const auto failed = RealApp::failures(); !failed.empty()) state.SkipWithError(failed.c_str());
}

BENCHMARK(stillPrizeList)
    ->Name("app/still prize list, between turns of its carousel")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
