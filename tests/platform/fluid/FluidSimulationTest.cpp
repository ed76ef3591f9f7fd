#include "FluidTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::FluidSimulation;
using testing_support::FluidTestWorld;

TEST(FluidSimulation, EmittersFillShapesAtRestSpacingAndTheirParticlesDieWithThem)
{
    FluidSimulation fluid;
    const int material = fluid.AddMaterial({});
    const int a = fluid.CreateEmitter(material);
    const int b = fluid.CreateEmitter(material);
    // Each particle stands for spacing^2 of area.
    const float spacing = fluid.Settings().particleSpacing;
    const int box = fluid.FillBox(a, {0, 0}, {0.75f, 0.5f}, 0.3f);
    EXPECT_NEAR(box * spacing * spacing, 1.5f * 1.0f, 0.06f);
    const int circle = fluid.FillEllipse(b, {3, 0}, {0.6f, 0.6f}, 0.0f);
    EXPECT_NEAR(circle * spacing * spacing, 3.14159f * 0.36f, 0.08f);
    EXPECT_EQ(fluid.GetParticleCount(), box + circle);
    EXPECT_EQ(fluid.GetEmitterParticleCount(a), box);
    EXPECT_EQ(fluid.CreateEmitter(7), -1);
    EXPECT_EQ(fluid.AddParticle(99, {0, 0}), -1);
    EXPECT_EQ(fluid.AddParticle(a, {NAN, 0}), -1);

    // Ending a particle's life: still readable until the next step, gone after it.
    const int particle = 0;
    const int owner = fluid.GetParticleEmitter(particle);
    const int before = fluid.GetEmitterParticleCount(owner);
    fluid.KillParticle(particle);
    EXPECT_TRUE(fluid.IsParticleDying(particle));
    fluid.Step(FluidTestWorld::STEP, nullptr);
    EXPECT_EQ(fluid.GetEmitterParticleCount(owner), before - 1);
    EXPECT_EQ(fluid.GetParticleCount(), box + circle - 1);

    fluid.DestroyEmitter(a);
    EXPECT_FALSE(fluid.IsEmitter(a));
    fluid.Step(FluidTestWorld::STEP, nullptr);
    EXPECT_EQ(fluid.GetParticleCount(), circle);
    for (int i = 0; i < fluid.GetParticleCount(); ++i)
    {
        EXPECT_EQ(fluid.GetParticleEmitter(i), b);
    }
    // The freed id comes back.
    EXPECT_EQ(fluid.CreateEmitter(material), a);
}

TEST(FluidSimulation, MaxParticlesCapsFills)
{
    platform::FluidSettings settings;
    settings.maxParticles = 50;
    FluidSimulation fluid(settings);
    const int emitter = fluid.CreateEmitter(fluid.AddMaterial({}));
    EXPECT_EQ(fluid.FillBox(emitter, {0, 0}, {2, 2}, 0.0f), 50);
    EXPECT_EQ(fluid.GetParticleCount(), 50);
}

TEST(FluidSimulation, NoParticleLeavesAClosedBox)
{
    struct Case
    {
        const char* name;
        glm::vec2 velocity;
        float wall;
    };
    // A dam break, and a jet thrown at full speed against walls thinner than a particle.
    const Case cases[] = {{"dam break", {0, 0}, 0.5f}, {"fast jet, thin walls", {40, -25}, 0.04f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FluidTestWorld w;
        w.ClosedBox(3.0f, 3.0f, c.wall);
        w.Block(0.05f, 0.05f, 1.2f, 2.0f, -1, c.velocity);
        const int particles = w.fluid.GetParticleCount();
        for (int second = 0; second < 10; ++second)
        {
            w.Step(60);
            ASSERT_EQ(w.CountInside(0.0f, 0.0f, 3.0f, 3.0f), particles) << "after " << second + 1 << " s";
        }
        EXPECT_EQ(w.fluid.GetParticleCount(), particles);
    }
}

TEST(FluidSimulation, FluidLeavingTheBoundsDrainsAndTheGridStaysInsideThem)
{
    // A level-sized area with a basin in its lower left, filled over its rim: what spills falls out through the
    // bottom of the area, the rest stays in the basin.
    const glm::vec2 lower(-3.0f, -5.25f), upper(3.0f, 5.25f);
    struct Case
    {
        const char* name;
        bool bounded;
    };
    for (const Case& c : {Case{"level bounds", true}, Case{"world bounds", false}})
    {
        SCOPED_TRACE(c.name);
        FluidTestWorld w;
        if (c.bounded)
            w.fluid.SetBounds(lower, upper);
        w.Wall(-1.5f, -4.75f, 1.5f, 0.25f, 1);
        w.Wall(-3.25f, -3.0f, 0.25f, 2.0f, 2);
        w.Wall(0.1f, -4.0f, 0.1f, 0.5f, 3);
        w.Block(-2.95f, -4.45f, -0.05f, -2.0f);
        const int poured = w.fluid.GetParticleCount();
        const float cell = w.fluid.Settings().cellRatio * w.fluid.Settings().particleSpacing;
        // The cells of the area, with the grid's margin of two cells on each side and one for the rounding.
        const int areaCells =
            (static_cast<int>((upper.x - lower.x) / cell) + 6) * (static_cast<int>((upper.y - lower.y) / cell) + 6);
        int mostCells = 0;
        for (int step = 0; step < 300; ++step)
        {
            w.Step();
            const platform::FluidPressureGrid& grid = w.fluid.PressureGrid();
            mostCells = std::max(mostCells, grid.Columns() * grid.Rows());
        }
        const int inside = w.CountInside(lower.x, lower.y, upper.x, upper.y);
        EXPECT_GT(inside, poured / 4) << "the basin keeps its water";
        if (c.bounded)
        {
            EXPECT_LE(mostCells, areaCells);
            EXPECT_EQ(w.fluid.GetParticleCount(), inside) << "what spilled is gone";
            EXPECT_LT(inside, poured * 3 / 4) << "the spill drained";
        }
        else
        {
            // Without bounds the spill falls on for ever and stretches the grid far past the area.
            EXPECT_EQ(w.fluid.GetParticleCount(), poured);
            EXPECT_GT(mostCells, 2 * areaCells);
        }
    }
}

TEST(FluidSimulation, ARestingPoolKeepsItsVolume)
{
    // Deep enough that a compressible fluid would visibly sink: about a hundred particles deep.
    FluidTestWorld w;
    w.ClosedBox(1.5f, 9.0f);
    w.Block(0.0f, 0.0f, 1.5f, 6.0f);
    const float initialTop = w.Highest();
    w.Step(300);
    const float top = w.Highest();
    EXPECT_NEAR(top / initialTop, 1.0f, 0.1f);
    // And it rests.
    float fastest = 0.0f;
    for (int i = 0; i < w.fluid.GetParticleCount(); ++i)
    {
        fastest = std::max(fastest, glm::length(w.fluid.GetParticleVelocity(i)));
    }
    EXPECT_LT(fastest, 0.5f);
}

TEST(FluidSimulation, TwoIdenticalRunsMatchBitForBit)
{
    const auto run = [] {
        FluidTestWorld w;
        w.ClosedBox(3.0f, 3.0f);
        w.Block(0.05f, 0.05f, 1.0f, 2.0f);
        w.DynamicBox(2.0f, 2.5f, 0.2f, 0.6f, 20);
        w.Wall(2.0f, 0.5f, 0.3f, 0.3f, 30, true);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < 120; ++i)
        {
            w.Step();
            hashes.push_back(w.Hash());
        }
        return hashes;
    };
    EXPECT_EQ(run(), run());
}

TEST(FluidSimulation, AForceZoneEmptiesACircleAroundItsCentre)
{
    FluidTestWorld w;
    w.ClosedBox(4.0f, 4.0f);
    w.Block(0.0f, 0.0f, 4.0f, 3.0f);
    w.Step(60);
    const glm::vec2 centre(2.0f, 1.5f);
    const float radius = 1.2f;
    const auto near = [&] {
        int n = 0;
        for (int i = 0; i < w.fluid.GetParticleCount(); ++i)
        {
            n += glm::length(w.fluid.GetParticlePosition(i) - centre) < 0.5f * radius ? 1 : 0;
        }
        return n;
    };
    ASSERT_GT(near(), 100);
    platform::FluidRadialForce force;
    force.centre = centre;
    force.radius = radius;
    force.strength = 400.0f;
    force.falloff = 0.5f;
    force.enabled = true;
    const int zone = w.fluid.CreateForce(force);
    w.Step(6);
    EXPECT_EQ(near(), 0);
    // Disabled, it pushes no more: the fluid flows back.
    w.fluid.GetForce(zone)->enabled = false;
    w.Step(120);
    EXPECT_GT(near(), 50);
    w.fluid.DestroyForce(zone);
    EXPECT_EQ(w.fluid.GetForce(zone), nullptr);
}
