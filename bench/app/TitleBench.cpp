// From the start of the real app to the first frame that shows the title, on a player's data folder from an
// earlier start, against the development server in this process; and, for comparison, from nothing to the
// first frame of a bare SDL window with a GL context.

#include <chrono>
#include <filesystem>
#include <memory>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "BareWindow.h"
#include "RealApp.h"
#include "devserver/DevServer.h"
#include "engine/Engine.h"
#include "platform/display/Display.h"
#include "scene/title/TitleScene.h"
#include "support/ServerClock.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

using Seconds = std::chrono::duration<double>;

// The development server on a copy of the files that the build serves.
struct Served {
    Served() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::copy(SERVED_DIR, root / "static", std::filesystem::copy_options::recursive);
        server = std::make_unique<devserver::DevServer>(
            devserver::DevServerConfig{{}, root / "state", root / "static"});
        server->start();
    }
    ~Served() {
        server.reset();
        std::filesystem::remove_all(root);
    }
    Options options() const {
        Options options;
        options.host = options.prizeHost = options.prizeSecureHost = server->address().text();
        options.caFile = server->caFile().string();
        options.dataDir = (root / "data").string();
        return options;
    }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("title-bench-" + std::to_string(::getpid()));
    std::unique_ptr<devserver::DevServer> server;
};

// Real time from nothing to the title's first frame.
double startToTitle(const Served& served) {
    const auto start = std::chrono::steady_clock::now();
    Harness app(served.options(), true);
    keepServerInStep(app, served.server->script());
    // A player who has started before: the first run's slides are behind them.
    SceneRoutes::get().firstRun = nullptr;
    app.waitUntil([&] { return as<TitleScene>(Engine::getScene()) && app.display().drawCalls() > 0; },
                  "the title drawn");
    glFinish();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

void startTitle(benchmark::State& state) {
    Served served;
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
