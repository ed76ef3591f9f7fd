/*
 * Checks that a level sets the fluid simulation's bounds to its own area while it exists, and that
 * the starting bounds come back once no level is left. The levels share one simulation, so the
 * order in which they start and end decides whose area holds.
 */
#include "game/flow/Level.h"

#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{
Level& MakeLevel(const char* name, Vector3 centre)
{
    Node* node = Node::Create(name);
    node->SetPosition(centre);
    return node->AddComponent<Level>();
}

void ExpectBounds(const FluidSimulation& fluid, Vector2 lower, Vector2 upper)
{
    EXPECT_EQ(fluid.GetBoundsLower(), lower);
    EXPECT_EQ(fluid.GetBoundsUpper(), upper);
}
} // namespace

TEST(Level, KeepsTheFluidInsideItsAreaWhileItLives)
{
    Engine engine;
    FluidSolver& solver = Node::Create("Fluid")->AddComponent<FluidSolver>();
    const FluidSimulation& fluid = solver.Simulation();
    const Vector2 worldLower = fluid.GetBoundsLower(), worldUpper = fluid.GetBoundsUpper();

    Level& first = MakeLevel("Final01", {0, 10, 0});
    engine.Tick(1.0f / 60.0f);
    // The area is 6 wide and 10.5 high around the node: 10 - 5.25 = 4.75 and 10 + 5.25 = 15.25.
    ExpectBounds(fluid, {-3.0f, 4.75f}, {3.0f, 15.25f});

    // The next level is built before the old one is gone: the old one's end leaves the new area in place.
    Level& second = MakeLevel("Final02", {0, 0, 0});
    // Set before the level's first tick, so its area spans 5 units: -2.5 to 2.5.
    second.m_width = 5.0f;
    Destroy(&first.GetNode());
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    ExpectBounds(fluid, {-2.5f, -5.25f}, {2.5f, 5.25f});

    Destroy(&second.GetNode());
    engine.Tick(1.0f / 60.0f);
    ExpectBounds(fluid, worldLower, worldUpper);
}
