// Cost of the rigid-body world: 500 dynamic boxes settling in a container, and queries among them.
#include "BenchMain.h"

#include "platform/data/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace
{
constexpr int BOXES = 500;
// Long enough for the pile to come to rest; the benchmark starts a new pile after it.
constexpr int SETTLING_STEPS = 600;

// A container 12 units wide with 500 boxes stacked above it in a loose grid, each a little turned.
std::unique_ptr<Engine> MakePile()
{
    ProjectSettings::ResetToDefaults();
    auto engine = std::make_unique<Engine>();
    auto wall = [](const Vector3& position, const Vector3& size) {
        Node* node = Node::Create("Wall");
        node->SetPosition(position);
        node->AddComponent<BoxCollider>().m_size = size;
    };
    wall({0, -0.5f, 0}, {13, 1, 1});
    wall({-6.5f, 15, 0}, {1, 30, 1});
    wall({6.5f, 15, 0}, {1, 30, 1});
    for (int i = 0; i < BOXES; ++i)
    {
        Node* node = Node::Create("Crate");
        node->SetPosition({-5.5f + 0.55f * static_cast<float>(i % 20), 0.6f + 0.55f * static_cast<float>(i / 20), 0});
        node->SetEulerAngles({0, 0, static_cast<float>((i * 37) % 90)});
        node->AddComponent<BoxCollider>().m_size = {0.5f, 0.5f, 1};
        node->AddComponent<Rigidbody>();
    }
    return engine;
}
} // namespace

static void BM_SettlingPileOf500Boxes(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = MakePile();
    int steps = 0;
    for (auto _ : state)
    {
        if (steps == SETTLING_STEPS)
        {
            state.PauseTiming();
            engine.reset();
            engine = MakePile();
            steps = 0;
            state.ResumeTiming();
        }
        engine->Tick(Time::fixedDeltaTime);
        ++steps;
    }
    state.counters["bodies"] = BOXES;
}
BENCHMARK(BM_SettlingPileOf500Boxes)->Unit(benchmark::kMillisecond);

static void BM_RestingPileOf500Boxes(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = MakePile();
    for (int i = 0; i < SETTLING_STEPS; ++i)
        engine->Tick(Time::fixedDeltaTime);
    for (auto _ : state)
        engine->Tick(Time::fixedDeltaTime);
}
BENCHMARK(BM_RestingPileOf500Boxes)->Unit(benchmark::kMillisecond);

// Each query first brings the world up to date with the scene, so this includes that check over 503 colliders.
static void BM_RaycastAcrossPileOf500Boxes(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = MakePile();
    for (int i = 0; i < SETTLING_STEPS; ++i)
        engine->Tick(Time::fixedDeltaTime);
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({-20, 2, 0}, {1, 0, 0}, hit));
}
BENCHMARK(BM_RaycastAcrossPileOf500Boxes)->Unit(benchmark::kMicrosecond);

static void BM_OverlapSphereInPileOf500Boxes(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = MakePile();
    for (int i = 0; i < SETTLING_STEPS; ++i)
        engine->Tick(Time::fixedDeltaTime);
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 2, 0}, 3.0f));
}
BENCHMARK(BM_OverlapSphereInPileOf500Boxes)->Unit(benchmark::kMicrosecond);

PINFLOW_BENCHMARK_MAIN()
