#pragma once

#include "platform/PlatformTypes.h"

#include <benchmark/benchmark.h>

// The main of an engine benchmark program: the engine's types registered, as the app registers them, so the
// scenes the benchmarks load build; then the benchmarks.
#define PINFLOW_BENCHMARK_MAIN() PINFLOW_BENCHMARK_MAIN_REGISTERING(platform::RegisterPlatformTypes())

// The same, registering what `registration` registers first.
#define PINFLOW_BENCHMARK_MAIN_REGISTERING(registration)                                                               \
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
