// Frames of the real crane game while the claw catches: from the drop to the question after the credit, over
// as many credits as the frames need. Each frame is timed up to the driver's last pixel, and the same frames
// are then sent again as bare GL from the calls recorded on the way.

#include <benchmark/benchmark.h>

#include "GlTape.h"
#include "RealApp.h"
#include "Replay.h"

namespace zubrix {
namespace {

constexpr int FRAMES = 600;

void catchFrames(benchmark::State& state) {
    RealApp app;
    app.openPrizeList();
    app.startPlay();
    app.dropCrane();
    std::vector<FrameTime> frames;
    std::vector<GlTape::Frame> recorded;
    GlTape::startRecording();
    for (auto _ : state) {
        if (app.catchOver()) {
            state.PauseTiming();
            for (auto& frame : GlTape::stopRecording()) recorded.push_back(std::move(frame));
            app.playAgain();
            app.dropCrane();
            GlTape::startRecording();
            state.ResumeTiming();
        }
        frames.push_back(timeFrame(*app));
        state.SetIterationTime(frames.back().whole);
    }
    for (auto& frame : GlTape::stopRecording()) recorded.push_back(std::move(frame));
    reportFrames(state, frames, replaySeconds(recorded));
}

BENCHMARK(catchFrames)
    ->Name("app/catch frame")
    ->Iterations(FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
