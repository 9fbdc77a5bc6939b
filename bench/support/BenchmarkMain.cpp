// The Google Benchmark programs' main: the benchmarks load content by type name, so the
// engine's and the game's types are registered before the first one runs.
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
