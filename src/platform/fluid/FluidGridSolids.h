#pragma once

#include "FluidColliderSet.h"
#include "FluidPressureGrid.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform
{

// Where solid colliders block the pressure grid. Each cell next to fluid is sampled on a 4 x 4 sub-grid; a face is
// open along each of the four lines crossing it from one cell centre to the next that no solid interrupts, so a bar
// thinner than a cell still blocks the flow across it. Sensors never block.
class FluidGridSolids
{
  public:
    static constexpr int SUB = 4;

    // Sets the faces' open shares, the velocities of the solids blocking them and the bodies they belong to, the
    // cells' open shares, and closes the cells no particle centre can enter: those within `reach` (a particle's
    // radius) of solids all over.
    void Mark(FluidPressureGrid& grid, const FluidColliderSet& colliders, float reach);
    // Gives every dynamic body the push of the pressure on the faces it blocks, over a step of dt. The push can
    // stop a body or turn it, but adds at most `kick` (units/s) beyond its own speed: the pressure was found for a
    // body going on at its old velocity, so a light body squeezed against fluid would otherwise be flung back.
    void PushBodies(const FluidPressureGrid& grid, FluidColliderSet& colliders, float dt, float kick);

    std::size_t MemoryBytes() const
    {
        return (m_mask.capacity() + m_reach.capacity()) * sizeof(std::uint16_t) + m_body.capacity() * sizeof(int) +
               m_nearFluid.capacity() + m_impulse.capacity() * sizeof(glm::vec2) +
               m_angularImpulse.capacity() * sizeof(float);
    }

  private:
    // The stages of Mark, in its order.
    void MarkCellsNearFluid(const FluidPressureGrid& grid);
    // False when no solid reaches a cell next to fluid.
    bool SampleSolids(const FluidPressureGrid& grid, const FluidColliderSet& colliders, float reach);
    void OpenFaces(FluidPressureGrid& grid, const std::vector<FluidBody>& bodies) const;
    void CloseSolidCells(FluidPressureGrid& grid, const std::vector<FluidBody>& bodies) const;
    // One collider's samples in the cell at world cell (column, row): those within the reach in bits 16 to 31, those
    // inside in bits 0 to 15, or DEEP_INSIDE when the whole cell lies inside it.
    static std::uint32_t SampleCell(const FluidCollider& shape, int column, int row, float size, float reach);
    // The samples a collider that holds still gave each world cell, kept from step to step; null for one that moves.
    struct HeldSamples;
    HeldSamples* HeldFor(const FluidCollider& shape, const FluidBody& body, float size, float reach);
    // A cell's solid samples and the body of its first solid; none outside the grid.
    unsigned MaskAt(const FluidPressureGrid& grid, int i, int j) const;
    int BodyAt(const FluidPressureGrid& grid, int i, int j) const;

    // Per cell: which of its sub-samples lie inside a solid (bit 4 * row + column) and the body of the first one.
    std::vector<std::uint16_t> m_mask;
    // The same for the solids grown by the reach.
    std::vector<std::uint16_t> m_reach;
    std::vector<int> m_body;
    std::vector<std::uint8_t> m_nearFluid;
    // Colliders that hold still are sampled once: walls and floors do not move, and sampling them is most of the
    // marking. Keyed by the collider's shape, place, the cell size and the reach; dropped once unused for a while.
    struct HeldSamples
    {
        int firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
        std::vector<std::uint32_t> cells; // SampleCell's result, or NOT_SAMPLED
        std::uint64_t lastStep = 0;
    };
    std::map<std::uint64_t, HeldSamples> m_held;
    std::uint64_t m_step = 0;
    // Per body, the push gathered in one step: linear and angular.
    std::vector<glm::vec2> m_impulse;
    std::vector<float> m_angularImpulse;
};

} // namespace platform
