// The crane over many seeds on each stage: how often a held prize arrives, a losing catch drops its prize,
// the pile falls asleep and the crane comes back. Each seed shifts, turns and sizes the prizes.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "CraneTestScene.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

constexpr int SEEDS = 200;
constexpr double CRANE_X = 450;
constexpr int SLEEP_LIMIT_MS = 5000;

struct Outcome {
    bool asleep = false;
    bool controllable = false;
    bool sound = true;
    bool arrived = false;
};

bool allAsleep(const CraneSimulator& world) {
    for (const auto& object : world.getFieldObjects()) {
        if (object->getBody() && !object->getBody()->isSleeping()) return false;
    }
    return true;
}

bool fieldIsSound(const CraneSimulator& world) {
    for (const auto& body : world.getSpace()->bodies()) {
        if (body->type() == physics::BodyType::Static) continue;
        const auto p = body->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -200 || p.x > 1200 || p.y < 0 || p.y > 950) {
            return false;
        }
    }
    return true;
}

// One seed: a centred prize among a few others, then one credit with the given fall time.
Outcome play(int stage, unsigned seed, int fallTime, int winState) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-8, 8);
    std::uniform_real_distribution<double> turn(-0.3, 0.3);
    std::uniform_real_distribution<double> size(0.6, 0.9);
    CraneTestScene scene;
    auto world = scene.buildWorld(true, stage);
    std::vector<Ref<CraneObjPosData>> records{prizeRecord(CRANE_X + jitter(random), 600, 1, size(random))};
    records[0]->rot = turn(random);
    for (int i = 0; i < 4; ++i) {
        const double x = i < 2 ? 220 + 80 * i : 650 + 90 * (i - 2);
        records.push_back(prizeRecord(x + jitter(random), 560, static_cast<std::int8_t>(2 + i), size(random),
                                      18 * (i + 1)));
        records.back()->rot = turn(random);
    }
    world->createPrizeLoop(nullptr, &records);
    world->createCrane(nullptr);
    world->setupBodyListener();
    world->start();
    Outcome outcome;
    outcome.asleep =
        scene.runUntil([&] { return world->getFieldObjects().size() == records.size() && allAsleep(*world); },
                       SLEEP_LIMIT_MS);
    auto crane = world->getCraneObject();
    crane->setRouletteWinState(winState);
    crane->rouletteSetting(3, false);
    crane->setPrizeFallTime(fallTime);
    outcome.controllable = scene.playCredit(CRANE_X);
    scene.run(2000);
    outcome.sound = fieldIsSound(*world);
    const auto& got = world->getGotModelIds();
    outcome.arrived = std::find(got.begin(), got.end(), 1) != got.end();
    return outcome;
}

void crane(benchmark::State& state, int fallTime, int winState, bool wantArrival) {
    const int stage = static_cast<int>(state.range(0));
    int misses = 0;
    int awake = 0;
    int stuck = 0;
    int broken = 0;
    for (auto _ : state) {
        for (int seed = 0; seed < SEEDS; ++seed) {
            const auto outcome = play(stage, static_cast<unsigned>(seed), fallTime, winState);
            misses += outcome.arrived != wantArrival;
            awake += !outcome.asleep;
            stuck += !outcome.controllable;
            broken += !outcome.sound;
        }
    }
    const double runs = static_cast<double>(state.iterations()) * SEEDS;
    state.counters["miss_rate"] = misses / runs;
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
