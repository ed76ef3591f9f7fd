// Dam break in a closed box: a block of water against the lower-left corner collapses while five heavy boxes drop
// into it. Times the median step over the last 500 of 600 (fluid and rigid bodies together, one thread) and reports
// contacts per step, peak memory, and how high the water stands at the end against the block it started as.

#include "BenchMain.h"

#include "platform/fluid/FluidSimulation.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace
{

constexpr float INTERIOR_WIDTH = 6.0f;
constexpr float INTERIOR_HEIGHT = 10.5f;
constexpr float WALL = 0.5f;
constexpr float STEP = 1.0f / 60.0f;
constexpr int STEPS = 600;
// With 600 steps in all, steps 0 to 99 run untimed and steps 100 to 599 are measured.
constexpr int TIMED_STEPS = 500;
constexpr float WATER_DENSITY = 1.0f;
constexpr float BOX_SIZE = 0.3f;

struct Block
{
    float width;
    float height;
};

// Picked by the benchmark's argument, smallest first. Each must fit the interior and stay under
// the boxes, whose undersides start at 10.1 - 0.15 = 9.95.
constexpr Block BLOCKS[] = {{1.6f, 3.5f}, {2.75f, 6.1f}, {5.85f, 9.6f}};

// The centre is relative to the body and hx, hy are half extents. Box2D clones the shape when the
// fixture is created, so the local one may go out of scope.
void AddWall(b2Body* body, float cx, float cy, float hx, float hy, int id)
{
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(cx, cy), 0.0f);
    b2FixtureDef def;
    def.shape = &shape;
    def.userData.pointer = static_cast<std::uintptr_t>(id);
    body->CreateFixture(&def);
}

std::unique_ptr<b2World> MakeWorld()
{
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    // A default body definition gives a static body at the origin, so the wall centres below are
    // also world coordinates.
    b2Body* walls = world->CreateBody(&def);
    const float cx = 0.5f * INTERIOR_WIDTH;
    const float cy = 0.5f * INTERIOR_HEIGHT;
    const float half = 0.5f * WALL;
    // Each wall lies outside the interior with its inner face on the edge: the floor is centred at
    // y = -0.25 with half height 0.25, so its top is at 0. The added WALL makes it run from x =
    // -0.5 to 6.5, which closes the corners.
    AddWall(walls, cx, -half, cx + WALL, half, 1);
    AddWall(walls, cx, INTERIOR_HEIGHT + half, cx + WALL, half, 2);
    AddWall(walls, -half, cy, half, cy + WALL, 3);
    AddWall(walls, INTERIOR_WIDTH + half, cy, half, cy + WALL, 4);

    const float xs[] = {0.6f, 1.8f, 3.0f, 4.2f, 5.4f};
    for (int i = 0; i < 5; ++i)
    {
        b2BodyDef boxDef;
        boxDef.type = b2_dynamicBody;
        boxDef.position.Set(xs[i], 10.1f);
        b2Body* box = world->CreateBody(&boxDef);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f * BOX_SIZE, 0.5f * BOX_SIZE);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        // Twice the water's density, so the boxes sink; the rest depth worked out in DamBreak
        // counts on them being under the surface.
        fixture.density = 2.0f * WATER_DENSITY;
        fixture.userData.pointer = static_cast<std::uintptr_t>(10 + i);
        box->CreateFixture(&fixture);
    }
    return world;
}

// Measures particle centres and starts from the floor, so the result is 0 when there are no
// particles.
float TopHeight(const platform::FluidSimulation& solver)
{
    float top = 0.0f;
    for (float y : solver.GetPositionsY())
    {
        top = std::max(top, y);
    }
    return top;
}

// Particles still inside the box's walls.
int InBox(const platform::FluidSimulation& solver)
{
    int inside = 0;
    for (int i = 0; i < solver.GetParticleCount(); ++i)
    {
        const float x = solver.GetPositionsX()[static_cast<std::size_t>(i)];
        const float y = solver.GetPositionsY()[static_cast<std::size_t>(i)];
        // Both edges count as inside. A position that is not a number fails every comparison and
        // so counts as lost.
        inside += x >= 0.0f && x <= INTERIOR_WIDTH && y >= 0.0f && y <= INTERIOR_HEIGHT ? 1 : 0;
    }
    return inside;
}

// The height below which 99 % of the particles lie: the surface, without the odd drop thrown up.
float SurfaceHeight(const platform::FluidSimulation& solver)
{
    // A copy, because nth_element reorders what it works on.
    std::vector<float> ys(solver.GetPositionsY().begin(), solver.GetPositionsY().end());
    // For 1000 particles k is 990. It stays below the size for any non-empty set, but an empty one
    // has no element to return.
    const std::size_t k = ys.size() * 99 / 100;
    std::nth_element(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(k), ys.end());
    return ys[k];
}

// Takes its own copy to sort, leaving the caller's order alone. An even count averages the middle
// pair, here values 249 and 250 of 500; the list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Processor time of the calling thread only, so work done on other threads is not counted. Only
// the difference of two readings is used.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Each iteration builds a fresh world and solver, plays all 600 steps and hands the benchmark the
// median step, not the whole run's time.
void DamBreak(benchmark::State& state)
{
    const Block block = BLOCKS[state.range(0)];
    for (auto _ : state)
    {
        std::unique_ptr<b2World> world = MakeWorld();
        platform::FluidSimulation solver;
        platform::FluidMaterial water;
        water.density = WATER_DENSITY;
        const int emitter = solver.CreateEmitter(solver.AddMaterial(water));
        // Inset one particle radius from the lower-left corner.
        const float inset = solver.Settings().particleRadius;
        // The centre is the inset plus half the block's size, which puts the block's lower-left
        // corner at (inset, inset): the first block is centred at inset + 0.8, inset + 1.75.
        solver.FillBox(emitter, glm::vec2(inset + 0.5f * block.width, inset + 0.5f * block.height),
                       glm::vec2(0.5f * block.width, 0.5f * block.height), 0.0f);
        const int particles = solver.GetParticleCount();
        const float initialTop = TopHeight(solver);

        std::vector<double> wallSeconds;
        std::vector<double> cpuSeconds;
        wallSeconds.reserve(TIMED_STEPS);
        cpuSeconds.reserve(TIMED_STEPS);
        double contacts = 0.0;
        double pressureIterations = 0.0;
        for (int step = 0; step < STEPS; ++step)
        {
            // The processor clock is read outside the wall clock, so its own cost does not enter
            // the wall time.
            const double cpuBegin = ThreadSeconds();
            const auto begin = std::chrono::steady_clock::now();
            // The fluid steps first, against the boxes where the last rigid step left them; the
            // world then moves them. Both fall within one timing.
            solver.Step(STEP, world.get());
            world->Step(STEP, 8, 3);
            const auto end = std::chrono::steady_clock::now();
            const double cpuEnd = ThreadSeconds();
            if (step >= STEPS - TIMED_STEPS)
            {
                wallSeconds.push_back(std::chrono::duration<double>(end - begin).count());
                cpuSeconds.push_back(cpuEnd - cpuBegin);
                contacts += static_cast<double>(solver.GetContacts().size());
                pressureIterations += solver.GetStats().pressureIterations;
            }
        }
        const float finalTop = TopHeight(solver);
        const float surface = SurfaceHeight(solver);
        state.SetIterationTime(Median(wallSeconds));

        // The peak is the whole process's high-water mark and never falls, so a later block's
        // figure includes the earlier runs. Linux gives it in kilobytes, hence one division by
        // 1024.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Each particle stands for a square of water one spacing wide, which turns the particle
        // count into an area.
        const float spacing = solver.Settings().particleSpacing;
        // The depth the water and the sunk boxes would fill spread over the box, if nothing were compressed.
        const float restDepth =
            (static_cast<float>(particles) * spacing * spacing + 5.0f * BOX_SIZE * BOX_SIZE) / INTERIOR_WIDTH;

        state.counters["particles"] = particles;
        // Particles that slipped through a wall: none should have.
        state.counters["particles_lost"] = particles - InBox(solver);
        state.counters["ms_per_step"] = Median(wallSeconds) * 1e3;
        state.counters["cpu_ms_per_step"] = Median(cpuSeconds) * 1e3;
        state.counters["contacts_per_step"] = contacts / TIMED_STEPS;
        state.counters["pressure_iterations"] = pressureIterations / TIMED_STEPS;
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["solver_MB"] = static_cast<double>(solver.MemoryBytes()) / (1024.0 * 1024.0);
        state.counters["top_initial"] = initialTop;
        state.counters["top_final"] = finalTop;
        state.counters["initial_over_final"] = initialTop / finalTop;
        // Near 1 when the water keeps its volume; above 1 the surface stands lower than the
        // uncompressed depth.
        state.counters["rest_over_surface"] = restDepth / surface;
    }
}

} // namespace

// The range is inclusive and indexes BLOCKS, so it must change along with that table. One
// iteration is enough, as it already holds 500 timed steps.
BENCHMARK(DamBreak)->DenseRange(0, 2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

PINFLOW_BENCHMARK_MAIN()
