// From the start of the real app's process to its first frame that shows the title, on a player's data folder
// from an earlier start, against the development server in this process; and, for comparison, from the start
// of a process to the first frame of a bare SDL window with a GL context.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Probes.h"
#include "support/TestServer.h"

namespace zubrix {
namespace {

// The real app's options for this server, as a player's command line gives them.
std::vector<std::string> arguments(const TestServer& served) {
    const auto address = served.server->address().text();
    return {"--host", address,     "--prize-host", address,      "--prize-secure-host",
            address,  "--ca-file", served.caFile,  "--data-dir", served.dataDir().string(),
            "--size", "640x1136"};
}

// Each start is a fresh process, the bare window's as the app's, timed from just before the process starts
// to its first frame up; the first of each only warms the system's file cache, and the app's its own.
void startTitle(benchmark::State& state) {
    TestServer served;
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
