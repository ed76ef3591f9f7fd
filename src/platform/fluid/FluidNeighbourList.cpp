/*
 * Collects the particle pairs closer than the kernel radius, with their kernel weights, scanning
 * for each particle just the nearby cells that can hold a partner with a larger index. This relies
 * on particles sorted by cell and on cells at least one radius wide, since the search reaches one
 * cell out. Build enlarges the arrays but does not shrink them, so entries from PairCount on are
 * leftovers.
 */
#include "FluidNeighbourList.h"

#include <algorithm>
#include <cmath>

namespace platform
{

void FluidNeighbourList::Build(const FluidNeighbourGrid& grid, const FluidKernel& kernel, const float* x,
                               const float* y, int count)
{
    const int* cellStart = grid.CellStart().data();
    const int* cellOf = grid.ParticleCell().data();
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float radiusSquared = kernel.RadiusSquared();
    const float invRadius = kernel.InvRadius();

    int pairs = 0;
    // Room for a dense fluid's pairs up front; grown, rarely, when a particle's candidates would not fit.
    const std::size_t expected = static_cast<std::size_t>(count) * 12 + 64;
    if (m_pairI.size() < expected)
    {
        m_pairI.resize(expected);
        m_pairJ.resize(expected);
        m_weight.resize(expected);
    }
    for (int i = 0; i < count; ++i)
    {
        // i counts sorted particles, so cellOf must give the cell of the particle in sorted slot
        // i.
        const int cell = cellOf[i];
        const int row = cell / columns;
        const int column = cell - row * columns;
        // Clamped so that the range stops at the row's end. With 10 columns, a particle in cell 23
        // scans the rest of 23 and 24, then 32 to 34.
        const int right = std::min(column + 1, columns - 1);
        // Partners with a larger index: the rest of this row's cells, then the three cells above; rows are sorted
        // bottom to top and cells left to right, so each is one index range.
        const int ranges[2][2] = {
            {i + 1, cellStart[row * columns + right + 1]},
            {row + 1 < rows ? cellStart[(row + 1) * columns + std::max(column - 1, 0)] : 0,
             row + 1 < rows ? cellStart[(row + 1) * columns + right + 1] : 0}};
        const std::size_t candidates = static_cast<std::size_t>(std::max(0, ranges[0][1] - ranges[0][0]) +
                                                                std::max(0, ranges[1][1] - ranges[1][0]));
        // Checked for all candidates at once, so the inner loop can write without testing. The
        // pointers are fetched after this, because a resize may move the arrays.
        if (static_cast<std::size_t>(pairs) + candidates > m_pairI.size())
        {
            const std::size_t grown = 2 * m_pairI.size() + candidates;
            m_pairI.resize(grown);
            m_pairJ.resize(grown);
            m_weight.resize(grown);
        }
        int* pairI = m_pairI.data();
        int* pairJ = m_pairJ.data();
        float* weight = m_weight.data();
        const float xi = x[i];
        const float yi = y[i];
        for (const auto& range : ranges)
        {
            for (int j = range[0]; j < range[1]; ++j)
            {
                const float dx = xi - x[j];
                const float dy = yi - y[j];
                const float r2 = dx * dx + dy * dy;
                // A pair exactly one radius apart is left out; its weight would be 0. At half the
                // radius q is 0.5 and the weight an eighth of the kernel's peak.
                if (r2 < radiusSquared)
                {
                    pairI[pairs] = i;
                    pairJ[pairs] = j;
                    weight[pairs] = kernel.Value(1.0f - std::sqrt(r2) * invRadius);
                    ++pairs;
                }
            }
        }
    }
    m_pairCount = pairs;
}

std::size_t FluidNeighbourList::MemoryBytes() const
{
    return (m_pairI.capacity() + m_pairJ.capacity()) * sizeof(int) + m_weight.capacity() * sizeof(float);
}

} // namespace platform
