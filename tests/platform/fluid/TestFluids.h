#pragma once

#include "platform/fluid/FluidSolver.h"

namespace testing_support
{
// The two fluids the engine's and the game's tests pour: "Water" with the default settings, and "Lava", denser,
// far more viscous, less lively, dragging on walls and drawn glowing.
inline void AddTestFluids(platform::FluidSolver& solver)
{
    platform::FluidMaterialSettings water;
    water.tag = "Water";
    platform::FluidMaterialSettings lava{"Lava", 2.5f, 12.0f, 0.6f, 2.0f, 0.3f, {1.0f, 0.42f, 0.08f, 1.0f}, true};
    solver.AddMaterial(water);
    solver.AddMaterial(lava);
}
} // namespace testing_support
