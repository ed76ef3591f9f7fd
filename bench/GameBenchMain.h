#pragma once

#include "app/AppRegistration.h"

#include <benchmark/benchmark.h>

// The main of a benchmark of the game itself: every layer's types registered, as the app registers them, so the
// shipped levels and templates build; then the benchmarks.
#define PINFLOW_GAME_BENCHMARK_MAIN()                                                                                  \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        pinflow::RegisterEveryLayer();                                                                                 \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                        \
            return 1;                                                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
