// Per-frame cost of the engine loop: components with empty steps, and running routines.
#include "BenchMain.h"

#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace
{
// Each step is overridden with an empty body, so the time a tick spends on this component is the
// engine's own calling cost.
class Empty final : public Component
{
  protected:
    void Update() override
    {
    }
    void LateUpdate() override
    {
    }
    void FixedUpdate() override
    {
    }
};

class Looper final : public Component
{
  public:
    // Has no exit: every pass suspends at the co_await, so a started routine is never finished and
    // each timed tick finds the same load.
    Routine Loop()
    {
        for (;;)
            co_await NextFrame{};
    }
};
} // namespace

static void BM_FrameWith1000NodesOf3Components(benchmark::State& state)
{
    Engine engine;
    for (int i = 0; i < 1000; ++i)
    {
        Node* n = Node::Create("N" + std::to_string(i));
        n->AddComponent<Empty>();
        n->AddComponent<Empty>();
        n->AddComponent<Empty>();
    }
    // One tick runs before the timed loop, so whatever the first tick does for new components
    // stays out of the result.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.counters["components"] = static_cast<double>(engine.ComponentCount());
}
BENCHMARK(BM_FrameWith1000NodesOf3Components)->Unit(benchmark::kMicrosecond);

static void BM_FrameWith1000Routines(benchmark::State& state)
{
    Engine engine;
    Looper& looper = Node::Create("Loops")->AddComponent<Looper>();
    // Each call to Loop makes a separate routine, all 1000 started on the one component.
    for (int i = 0; i < 1000; ++i)
        looper.StartRoutine(looper.Loop());
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(engine.Routines().Count());
}
BENCHMARK(BM_FrameWith1000Routines)->Unit(benchmark::kMicrosecond);

PINFLOW_BENCHMARK_MAIN()
