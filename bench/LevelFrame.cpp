// Per-frame cost of a whole level played: fluid, rocks, physics and the actors of the second shipped level.
#include "GameBenchMain.h"

#include "game/gameplay/Key.h"
#include "game/gameplay/SettleOnGround.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace platform;

namespace
{
// The second level as it is won: the water pin at frame 10, the gate at frame 120; the hero then walks to the door.
constexpr int LEVEL_FRAMES = 230;
constexpr int WATER_FRAME = 10;
constexpr int GATE_FRAME = 120;

std::unique_ptr<Engine> StartSecondLevel()
{
    // The shipped project (or another assets folder named by PINFLOW_ASSETS_DIR, to compare data): layers, tags, the
    // scene list and the time settings.
    const char* assets = std::getenv("PINFLOW_ASSETS_DIR");
    Resources::SetRoot(assets ? assets : PINFLOW_ASSETS_DIR);
    auto engine = std::make_unique<Engine>();
    ProjectSettings::Get().ApplyTime();
    Resources::Instantiate("Prefabs/Gameplay/FluidHolder");
    SceneManager::LoadScene("Final02", LoadSceneMode::Additive);
    return engine;
}

void PullPin(const char* name)
{
    if (Node* pin = Node::FindByName(name))
        if (Key* key = pin->GetComponent<Key>())
            key->RemoveKey();
}
} // namespace

// Every frame of the level from its load to the walk to the door. `worst_ms` is the slowest frame seen, `rocks` the
// rocks the water and lava made.
static void BM_SecondLevelPlayedThrough(benchmark::State& state)
{
    std::unique_ptr<Engine> engine = StartSecondLevel();
    int frame = 0;
    double worst = 0.0;
    int rocks = 0;
    int settled = 0;
    for (auto _ : state)
    {
        if (frame == LEVEL_FRAMES)
        {
            state.PauseTiming();
            rocks = 0;
            settled = 0;
            for (Scene* scene : engine->LoadedScenes())
                for (Node* root : scene->Roots())
                    if (root->name == "Rock")
                    {
                        ++rocks;
                        const auto* settle = root->GetComponent<SettleOnGround>();
                        settled += settle && settle->Settled() ? 1 : 0;
                    }
            engine.reset();
            engine = StartSecondLevel();
            frame = 0;
            state.ResumeTiming();
        }
        if (frame == WATER_FRAME)
            PullPin("PinWater");
        if (frame == GATE_FRAME)
            PullPin("PinGate");
        const auto start = std::chrono::steady_clock::now();
        engine->Tick(Time::fixedDeltaTime);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        ++frame;
    }
    state.counters["worst_ms"] = worst;
    state.counters["rocks"] = rocks;
    state.counters["settled"] = settled;
}
BENCHMARK(BM_SecondLevelPlayedThrough)->Unit(benchmark::kMicrosecond)->Iterations(LEVEL_FRAMES * 4);

PINFLOW_GAME_BENCHMARK_MAIN()
