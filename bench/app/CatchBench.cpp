// Frames of the real crane game while the claw catches: from the drop to the question after the credit, over
// as many credits as the frames need, sampled by FrameSampler: timed whole, and recorded to be sent again as
// bare GL.

#include <benchmark/benchmark.h>

#include "RealApp.h"

namespace zubrix {
namespace {

constexpr int FRAMES = 600;

void catchFrames(benchmark::State& state) {
    RealApp app;
    app.openPrizeList();
    app.startPlay();
    app.dropCrane();
    FrameSampler frames;
    for (auto _ : state) {
        if (app.catchOver()) {
            state.PauseTiming();
            frames.pause();
            app.playAgain();
            app.dropCrane();
            state.ResumeTiming();
        }
        state.SetIterationTime(frames.frame(*app));
    }
    frames.report(state);
}

BENCHMARK(catchFrames)
    ->Name("app/catch frame")
    ->Iterations(FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
