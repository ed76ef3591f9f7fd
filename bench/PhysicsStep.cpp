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
#include <vector>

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

namespace
{
constexpr int WALKERS = 40;
constexpr int POSTS = 400;

// 40 walkers crossing a field of 400 static posts: each a kinematic body, and a collider without a body beside it,
// both moved by code every step, as a walking character's limbs and its body collider are.
struct Walkers
{
    std::unique_ptr<Engine> engine;
    std::vector<Node*> movers;
};

Walkers MakeWalkers()
{
    ProjectSettings::ResetToDefaults();
    Walkers w;
    w.engine = std::make_unique<Engine>();
    for (int i = 0; i < POSTS; ++i)
    {
        Node* post = Node::Create("Post");
        post->SetPosition({-10.0f + 1.0f * static_cast<float>(i % 20), 0.5f * static_cast<float>(i / 20), 0});
        post->AddComponent<BoxCollider>().m_size = {0.3f, 0.3f, 1};
    }
    for (int i = 0; i < WALKERS; ++i)
    {
        const float y = 0.25f * static_cast<float>(i);
        Node* limb = Node::Create("Limb");
        limb->SetPosition({-11.0f, y, 0});
        limb->AddComponent<BoxCollider>().m_size = {0.2f, 0.4f, 1};
        limb->AddComponent<Rigidbody>().m_isKinematic = true;
        Node* body = Node::Create("Body");
        body->SetPosition({-11.0f, y + 0.1f, 0});
        body->AddComponent<BoxCollider>().m_size = {0.3f, 0.3f, 1};
        w.movers.push_back(limb);
        w.movers.push_back(body);
    }
    return w;
}
} // namespace

static void BM_KinematicWalkersCrossingStaticPosts(benchmark::State& state)
{
    Walkers w = MakeWalkers();
    int steps = 0;
    for (auto _ : state)
    {
        // 2.5 units per second, a walking character's speed; back to the start once across.
        const float x = -11.0f + 2.5f * Time::fixedDeltaTime * static_cast<float>(steps % 480);
        for (Node* mover : w.movers)
            mover->SetPosition({x, mover->Position().y, 0});
        w.engine->Tick(Time::fixedDeltaTime);
        ++steps;
    }
    state.counters["movers"] = static_cast<double>(w.movers.size());
}
BENCHMARK(BM_KinematicWalkersCrossingStaticPosts)->Unit(benchmark::kMicrosecond);

PINFLOW_BENCHMARK_MAIN()
