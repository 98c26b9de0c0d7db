// From the start of the real app's process to its first frame that shows the title, on a player's data folder
// from an earlier start, against the development server in this process; and, for comparison, from the start
// of a process to the first frame of a bare SDL window with a GL context.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "Probes.h"
#include "devserver/DevServer.h"

namespace zubrix {
namespace {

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
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("title-bench-" + std::to_string(::getpid()));
    std::unique_ptr<devserver::DevServer> server;
};

// The real app's options for this server, as a player's command line gives them.
std::vector<std::string> arguments(const Served& served) {
    const auto address = served.server->address().text();
    return {"--host",
            address,
            "--prize-host",
            address,
            "--prize-secure-host",
            address,
            "--ca-file",
            served.server->caFile().string(),
            "--data-dir",
            (served.root / "data").string(),
            "--size",
            "640x1136"};
}

// Each start is a fresh process, the bare window's as the app's, timed from just before the process starts
// to its first frame up; the first of each only warms the system's file cache, and the app's its own.
void startTitle(benchmark::State& state) {
    Served served;
    const auto options = arguments(served);
    Probes::secondsToDrawn("title-start", options);
    for (auto _ : state) {
        const double elapsed = Probes::secondsToDrawn("title-start", options);
        if (elapsed == 0) {
            state.SkipWithError("the app did not show the title; run this program with --probe title-start");
            return;
        }
        state.SetIterationTime(elapsed);
    }
}

void startBare(benchmark::State& state) {
    Probes::secondsToDrawn("bare-start", {});
    for (auto _ : state) {
        const double elapsed = Probes::secondsToDrawn("bare-start", {});
        if (elapsed == 0) {
            state.SkipWithError("no bare window could be opened; run this program with --probe bare-start");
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
