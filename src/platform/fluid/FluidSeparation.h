#pragma once

#include "FluidNeighbourGrid.h"

namespace platform
{

// Keeps particles from crowding: one Gauss-Seidel sweep over the pairs closer than a rest distance, found on the
// uniform grid with the particles sorted by cell. Each pair is visited once, from its lower index: the rest of that
// particle's cell row, then the three cells above, which the sort makes two index ranges. A particle's pushes from
// the pairs it leads are summed and applied after them, so those pairs can be worked out side by side.
class FluidSeparation
{
  public:
    struct Result
    {
        int crowdedPairs = 0;
        // Sum of the pairs' overlaps, units.
        float overlap = 0.0f;
    };

    // Pushes each crowded pair at (x, y) apart by `strength` of its overlap, shared by inverse mass. The grid must
    // have been built on positions near these, over every particle, and its cells be at least `rest` wide.
    static Result Sweep(const FluidNeighbourGrid& grid, float* x, float* y, const float* invMass, float rest,
                        float strength);
};

} // namespace platform
