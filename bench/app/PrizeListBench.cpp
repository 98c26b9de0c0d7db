// Frames of the real prize list while it scrolls, with the 24 services of a small catalogue and with 2,000.
// Both lists move over the same stretch, most of the short one, a few points a frame back and forth,
// so that the long list should cost little more than the short one. Frames are sampled as for the catch.

#include <benchmark/benchmark.h>

#include "RealApp.h"
#include "platform/controls/List.h"

namespace zubrix {
namespace {

constexpr int FRAMES = 600;
constexpr double STEP = 9;
// Most of the short list: a number rather than where its end lies, since each list is measured in a process
// of its own.
constexpr double STRETCH = 3000;

void scrollFrames(benchmark::State& state, int services) {
    RealApp app(services);
    app.openPrizeList();
    const auto list = app.serviceList();
    if (!list) {
        state.SkipWithError("the prize list has no service list");
        return;
    }
    if (list->maxVerticalScrollPosition() < STRETCH) {
        state.SkipWithError("the list is too short for the stretch that both lists scroll");
        return;
    }
    double position = 0;
    double step = STEP;
    FrameSampler frames;
    for (auto _ : state) {
        position += step;
        if (position < 0 || position > STRETCH) {
            step = -step;
            position += 2 * step;
        }
        list->setVerticalScrollPosition(position);
        state.SetIterationTime(frames.frame(*app));
    }
    frames.report(state);
}

void scroll24(benchmark::State& state) {
    scrollFrames(state, 24);
}

void scroll2000(benchmark::State& state) {
    scrollFrames(state, 2000);
}

BENCHMARK(scroll24)
    ->Name("app/prize list scroll, 24 services")
    ->Iterations(FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(scroll2000)
    ->Name("app/prize list scroll, 2000 services")
    ->Iterations(FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
