#pragma once

#include "FluidNeighbourGrid.h"

namespace platform
{

// Keeps particles from crowding: one Gauss-Seidel sweep over the pairs closer than a rest distance, found on the
// uniform grid with the particles sorted by cell. Each pair is visited once, from its lower index: the rest of that
// particle's cell row, then the three cells above, which the sort makes two index ranges.
class FluidSeparation
{
  public:
    struct Result
    {
        int crowdedPairs = 0;
        // Sum of the pairs' overlaps, units.
        float overlap = 0.0f;
    };

    // Particles at x + move; pushes each crowded pair apart by `strength` of its overlap, shared by inverse mass,
    // into the moves. The grid must have been built on x, and its cells be at least `rest` wide.
    static Result Sweep(const FluidNeighbourGrid& grid, const float* x, const float* y, const float* invMass,
                        float rest, float strength, float* moveX, float* moveY, int count);
};

} // namespace platform
