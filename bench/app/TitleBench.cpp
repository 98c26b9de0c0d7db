// From the start of the real app to the first frame that shows the title, on a player's data folder from an
// earlier start, against the development server in this process; and, for comparison, from nothing to the
// first frame of a bare SDL window with a GL context.

#include <chrono>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BareWindow.h"
#include "RealApp.h"
#include "engine/Engine.h"
#include "platform/display/Display.h"
#include "scene/title/TitleScene.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

using Seconds = std::chrono::duration<double>;

// Real time from nothing to the title's first frame.
double startToTitle(const TestServer& served) {
    const auto start = std::chrono::steady_clock::now();
    Harness app(served.pointAt({}), true);
    keepServerInStep(app, served.server->script());
    // A player who has started before: the first run's slides are behind them.
    SceneRoutes::get().firstRun = nullptr;
    app.waitUntil([&] { return as<TitleScene>(Engine::getScene()) && app.display().drawCalls() > 0; },
                  "the title drawn");
    glFinish();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

void startTitle(benchmark::State& state) {
    TestServer served;
    // The first start downloads what later starts find in the cache.
    startToTitle(served);
    for (auto _ : state) state.SetIterationTime(startToTitle(served));
    if (const auto failed = RealApp::failures(); !failed.empty()) state.SkipWithError(failed.c_str());
}

void startBare(benchmark::State& state) {
    startBareWindow();
    for (auto _ : state) {
        const double elapsed = startBareWindow();
        if (elapsed == 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        state.SetIterationTime(elapsed);
    }
}

BENCHMARK(startTitle)
    ->Name("app/start to title")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startBare)
    ->Name("app/start to title, bare window")
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zubrix
