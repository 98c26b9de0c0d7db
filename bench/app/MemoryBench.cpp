// The peak memory of the real app through 50 plays, each from the prize list back to it, above that of a
// bare window; and whether objects or textures pile up between the fifth play and the fiftieth.

#include <benchmark/benchmark.h>

#include "Probes.h"

namespace zubrix {
namespace {

void memoryOverPlays(benchmark::State& state) {
    for (auto _ : state) {
        const auto bare = Probes::measure("bare");
        const auto plays = Probes::measure("plays");
        if (bare.empty() || plays.empty() || plays.at("failed") != 0) {
            state.SkipWithError("a probe failed; run this program with --probe bare or --probe plays");
            return;
        }
        state.counters["bare_window_mb"] = bare.at("peak_mb");
        state.counters["peak_mb"] = plays.at("peak_mb");
        state.counters["peak_mb_above_bare"] = plays.at("peak_mb") - bare.at("peak_mb");
        state.counters["object_growth"] = plays.at("objects_after_many") - plays.at("objects_after_few");
        state.counters["texture_growth"] = plays.at("textures_after_many") - plays.at("textures_after_few");
    }
}

BENCHMARK(memoryOverPlays)->Name("app/memory over 50 plays")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zubrix
