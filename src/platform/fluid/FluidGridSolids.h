#pragma once

#include "FluidColliderSet.h"
#include "FluidPressureGrid.h"

#include <cstdint>
#include <vector>

namespace platform
{

// Where solid colliders block the pressure grid. Each cell is sampled on a 4 x 4 sub-grid; a face is open along
// each of the four lines crossing it from one cell centre to the next that no solid interrupts, so a pin thinner
// than a cell still blocks the flow across it. Sensors never block.
class FluidGridSolids
{
public:
    static constexpr int SUB = 4;

    // Sets the faces' open shares, the velocities of the solids blocking them and the bodies they belong to, and
    // clears the fluid mark of cells mostly inside solids.
    void Mark(FluidPressureGrid& grid, const FluidColliderSet& colliders);
    // Gives every dynamic body the push of the pressure on the faces it blocks, over a step of dt.
    static void PushBodies(const FluidPressureGrid& grid, FluidColliderSet& colliders, float dt);

    std::size_t MemoryBytes() const
    {
        return m_sample.capacity() * sizeof(std::int32_t) + m_cellSolid.capacity();
    }

private:
    // Collider index + 1 of the solid covering each sub-sample, 0 where free; (SUB * columns) x (SUB * rows).
    std::vector<std::int32_t> m_sample;
    std::vector<std::uint8_t> m_cellSolid;
};

} // namespace platform
