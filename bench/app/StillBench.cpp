// The real prize list of a returning player left alone once it has settled, its frames paced at the frame
// rate in real time as the frame loop paces them: it should draw nothing, and cost next to nothing of a core.

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "RealApp.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "platform/display/Display.h"

namespace zubrix {
namespace {

constexpr int SETTLE_FRAMES = 600;
constexpr int FRAMES = 180;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void stillPrizeList(benchmark::State& state) {
    RealApp app;
    // A player who has seen the options: the menu's mark, which bobs until then, is gone.
    DataStorage::getLocalData().setFlag(LocalData::SHOWN_PUSH_OPTION, true);
    app.openPrizeList();
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) app->frame();
    int drawn = 0;
    int drawCalls = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(Harness::FRAME_MILLIS / 1000));
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = processCpuSeconds();
        auto next = start;
        for (int frame = 0; frame < FRAMES; ++frame) {
            app->frame();
            drawn += app->display().drawCalls() > 0;
            drawCalls += app->display().drawCalls();
            next += period;
            std::this_thread::sleep_until(next);
        }
        cpu += processCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames_drawn"] = drawn;
    state.counters["draw_calls"] = drawCalls;
    state.counters["core_percent"] = wall > 0 ? cpu / wall * 100 : 0;
    if (const auto failed = RealApp::failures(); !failed.empty()) state.SkipWithError(failed.c_str());
}

BENCHMARK(stillPrizeList)->Name("app/still prize list")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
