// One frame's drawing of a full level with the software renderer: walls, pins, characters, bombs, coins, the UI
// and about 900 fluid particles of water and lava; and the fluid pass alone.
#include "GameBenchMain.h"

#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/FluidDrawSource.h"
#include "platform/render/FluidPass.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ViewTransform.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace platform;

namespace
{
// Water and lava resting in the level's two upper chambers, at the spacing a solver keeps.
void FillPools(FluidParticleList& fluid)
{
    fluid.looks = {{{0.18f, 0.5f, 0.95f, 1.0f}, false}, {{1.0f, 0.36f, 0.05f, 1.0f}, true}};
    for (float y = 1.25f; y < 4.0f; y += 0.1f)
        for (float x = -2.45f; x < -0.25f; x += 0.1f)
        {
            fluid.positions.push_back({x, y});
            fluid.kinds.push_back(0);
        }
    for (float y = 1.25f; y < 3.2f; y += 0.1f)
        for (float x = 0.25f; x < 2.45f; x += 0.1f)
        {
            fluid.positions.push_back({x, y});
            fluid.kinds.push_back(1);
        }
}
} // namespace

// state.range(0): 1 draws the UI, 0 leaves it out, 2 draws the UI with the draw cache off (what the cache saves).
static void BM_DrawFullLevelFrame(benchmark::State& state)
{
    Resources::SetRoot(std::string(PINFLOW_SOURCE_DIR) + "/tests/data/render/assets");
    Screen::width = 540;
    Screen::height = 960;
    OffscreenTarget target(540, 960);
    {
        Engine engine;
        RenderSystem& render = RenderSystem::Get();
        render.SetTarget(&target);
        render.SetDrawEveryFrame(false);
        SceneManager::LoadScene("Showcase");
        engine.Tick(1.0f / 60.0f);
        FluidParticleList fluid;
        FillPools(fluid);
        if (state.range(0) == 0)
            Node::FindByName("Canvas")->SetActive(false);
        render.SetCaching(state.range(0) != 2);
        render.DrawNow();
        for (auto _ : state)
        {
            render.DrawNow();
            target.Present();
        }
        // PINFLOW_BENCH_SHOT=FILE keeps the last frame drawn, to compare looks between builds.
        if (const char* shot = std::getenv(state.range(0) == 1 ? "PINFLOW_BENCH_SHOT" : "PINFLOW_BENCH_SHOT_NO_UI"))
        {
            std::string error;
            target.SavePng(shot, error);
        }
        render.SetCaching(true);
        const RenderStats& stats = render.LastStats();
        state.counters["particles"] = stats.fluidParticles;
        state.counters["shapes"] = stats.drawables;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["cached"] = stats.cachedDrawables;
        state.counters["ui"] = stats.uiCommands;
    }
    Resources::SetRoot(PINFLOW_ASSETS_DIR);
}
BENCHMARK(BM_DrawFullLevelFrame)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

static void BM_FluidPassOnly(benchmark::State& state)
{
    OffscreenTarget target(540, 960);
    FluidParticleList fluid;
    FillPools(fluid);
    FluidPass pass;
    ViewTransform view = ViewTransform::Orthographic({0, 0}, 5.25f, {0, 0, 540, 960});
    FluidDrawSource* sources[] = {&fluid};
    float time = 0.0f;
    for (auto _ : state)
    {
        Painter painter(target.Sdl());
        painter.SetPixels(target.Pixels());
        pass.Draw(painter, view, sources, time += 1.0f / 60.0f);
        painter.Flush();
        target.Present();
    }
    state.counters["particles"] = pass.ParticlesDrawn();
}
BENCHMARK(BM_FluidPassOnly)->Unit(benchmark::kMillisecond);

PINFLOW_GAME_BENCHMARK_MAIN()
