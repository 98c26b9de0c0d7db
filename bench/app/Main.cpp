// The benchmarks' main, which also runs the probes that need a process of their own.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Probes.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--probe") {
        const std::vector<std::string> arguments(argv + 3, argv + argc);
        return zubrix::Probes::run(argv[2], arguments) ? 0 : 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
