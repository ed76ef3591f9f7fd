// Cost of turning fluid into rock: one solver step in which 186 particles touch a spawner, as when water first pours
// onto the lava of the second level, and the frame that brings the new rocks into the world.
#include "GameBenchMain.h"

#include "game/gameplay/FluidReport.h"
#include "game/gameplay/RockSpawner.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <memory>
#include <vector>

using namespace platform;

namespace
{
constexpr int PARTICLES = 186;

// Half lava, half water, every one touching the spawner, spread over its top like a splash.
class SplashReport final : public FluidReport
{
  public:
    explicit SplashReport(int colliderId) : m_colliderId(colliderId)
    {
    }
    int Count() const override
    {
        return PARTICLES;
    }
    int Particle(int contact) const override
    {
        return contact;
    }
    int ColliderId(int) const override
    {
        return m_colliderId;
    }
    float Distance(int) const override
    {
        return 0.0f;
    }
    Collider* ResolveCollider(int) const override
    {
        return nullptr;
    }
    ::FluidKind KindOf(int particle) const override
    {
        return particle % 2 == 0 ? ::FluidKind::LAVA : ::FluidKind::WATER;
    }
    Vector3 ParticlePosition(int particle) const override
    {
        return {-1.5f + 3.0f * static_cast<float>(particle) / PARTICLES, 0.55f + 0.02f * (particle % 5), 0.0f};
    }
    void KillParticle(int) override
    {
    }

  private:
    int m_colliderId;
};
} // namespace

static void BM_SpawnerTurns186ParticlesToRock(benchmark::State& state)
{
    Engine engine;
    ProjectSettings::Get().ApplyTime();
    // The main scene's solver: every rock subscribes to its reports.
    Node* fluid = Resources::Instantiate("Prefabs/Gameplay/FluidHolder");
    Node* seed = Node::Create("RockSeed");
    seed->SetActive(false);
    seed->AddComponent<BoxCollider>().m_size = {3, 1, 1};
    RockSpawner& spawner = seed->AddComponent<RockSpawner>();
    spawner.m_rockModel.path = "Prefabs/Gameplay/Rock";
    seed->SetActive(true);
    engine.Tick(Time::fixedDeltaTime);
    SplashReport report(seed->GetComponent<BoxCollider>()->Id());
    for (auto _ : state)
    {
        spawner.OnHit(report);
        engine.Tick(Time::fixedDeltaTime);
        state.PauseTiming();
        std::vector<Node*> rocks;
        for (Node* root : engine.ActiveScene()->Roots())
            if (root != seed && root != fluid)
                rocks.push_back(root);
        for (Node* rock : rocks)
            Destroy(rock);
        engine.Tick(Time::fixedDeltaTime);
        state.ResumeTiming();
    }
    state.counters["rocks"] = PARTICLES;
}
BENCHMARK(BM_SpawnerTurns186ParticlesToRock)->Unit(benchmark::kMillisecond);

PINFLOW_GAME_BENCHMARK_MAIN()
