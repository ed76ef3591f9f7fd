#pragma once

#include "BenchMain.h"

#include "app/AppRegistration.h"

// The main of a benchmark of the game itself: every layer's types registered, as the app registers them, so the
// shipped levels and templates build; then the benchmarks.
#define PINFLOW_GAME_BENCHMARK_MAIN() PINFLOW_BENCHMARK_MAIN_REGISTERING(pinflow::RegisterEveryLayer())
