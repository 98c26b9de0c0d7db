// The crane over many seeds on each shipped machine, with its packaged art and layout: how often a held
// prize arrives (and is counted once), a losing catch drops its prize, a great win keeps it, the pile comes
// to rest after the opening and the crane comes back. Each seed places the prizes anew.
#include <benchmark/benchmark.h>

#include "ShippedPlay.h"

namespace zubrix {
namespace {

constexpr int SEEDS = 200;

void crane(benchmark::State& state, int fallTime, int winState, bool wantArrival) {
    const int stage = static_cast<int>(state.range(0));
    int misses = 0;
    int twice = 0;
    int awake = 0;
    int stuck = 0;
    int broken = 0;
    for (auto _ : state) {
        for (int seed = 0; seed < SEEDS; ++seed) {
            const auto outcome = ShippedPlay{stage, static_cast<unsigned>(seed), fallTime, winState}.run();
            misses += (outcome.mainGot > 0) != wantArrival;
            twice += outcome.mainGot > 1;
            awake += !outcome.restedAfterOpening;
            stuck += !outcome.controllable;
            broken += !outcome.sound;
        }
    }
    const double runs = static_cast<double>(state.iterations()) * SEEDS;
    state.counters["miss_rate"] = misses / runs;
    state.counters["counted_twice"] = twice;
    state.counters["awake_after_5s_rate"] = awake / runs;
    state.counters["uncontrollable"] = stuck;
    state.counters["left_field_or_nan"] = broken;
}

void held(benchmark::State& state) {
    crane(state, -1, 1, true);
}
void dropped(benchmark::State& state) {
    crane(state, 200, 0, false);
}
// A great win holds its prize through a fall time that comes.
void greatWin(benchmark::State& state) {
    crane(state, 150, 2, true);
}

BENCHMARK(held)
    ->Name("phys/held_prize_reaches_goal")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(dropped)
    ->Name("phys/fall_time_200_drops")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(greatWin)
    ->Name("phys/great_win_keeps_prize")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zubrix
