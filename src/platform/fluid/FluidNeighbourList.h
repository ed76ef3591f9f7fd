#pragma once

#include "FluidKernel.h"
#include "FluidNeighbourGrid.h"

#include <vector>

namespace platform
{

// Particle pairs closer than the kernel radius, found on the uniform grid with the particles sorted by cell.
class FluidNeighbourList
{
public:
    // Particles must already be sorted by the grid's cells.
    void Build(const FluidNeighbourGrid& grid, const FluidKernel& kernel, const float* x, const float* y, int count);

    int PairCount() const
    {
        return m_pairCount;
    }
    // Each pair once, i < j, ordered by i then j, with its kernel weight.
    std::vector<int> m_pairI;
    std::vector<int> m_pairJ;
    std::vector<float> m_weight;

    std::size_t MemoryBytes() const;

private:
    int m_pairCount = 0;
};

} // namespace platform
