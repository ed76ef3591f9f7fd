#pragma once

#include "platform/PlatformTypes.h"

#include <benchmark/benchmark.h>

// The main of a benchmark program: `registration` first (the types of the layers it uses, as the app registers
// them, so the scenes the benchmarks load build), then the benchmarks.
#define PINFLOW_BENCHMARK_MAIN_AFTER(registration)                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        registration;                                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                        \
            return 1;                                                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }

// An engine benchmark: the engine's types.
#define PINFLOW_BENCHMARK_MAIN() PINFLOW_BENCHMARK_MAIN_AFTER(platform::RegisterPlatformTypes())
