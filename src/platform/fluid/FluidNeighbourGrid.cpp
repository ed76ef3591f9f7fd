/*
 * Bins particles into a uniform grid with a counting sort. Build fits the origin, cell size and
 * dimensions to the particles' bounding box, then derives the start of each cell and the sorting
 * order; the lookups read that same geometry, so they need a Build first. Build moves no particle:
 * the cell ranges index the sorted sequence, and the caller has to apply the order to its own
 * arrays.
 */
#include "FluidNeighbourGrid.h"

#include <algorithm>

#include <cmath>

namespace platform
{

int FluidNeighbourGrid::Column(float x) const
{
    const int c = static_cast<int>((x - m_origin.x) * m_invCellSize);
    return std::clamp(c, 0, m_columns - 1);
}

int FluidNeighbourGrid::Row(float y) const
{
    const int r = static_cast<int>((y - m_origin.y) * m_invCellSize);
    return std::clamp(r, 0, m_rows - 1);
}

namespace
{

bool AxisRange(float low, float high, float origin, float invCellSize, int cells, int& first, int& last)
{
    // Floor, not a cast: a range ending just below the origin gives -1 and counts as a miss, where
    // a cast would give 0.
    const float a = std::floor((low - origin) * invCellSize);
    const float b = std::floor((high - origin) * invCellSize);
    // Compared as floats, since casting a value far outside int's range is undefined; NaN takes
    // this exit too.
    if (!(b >= 0.0f) || !(a < static_cast<float>(cells)) || cells == 0)
    {
        return false;
    }
    first = a < 0.0f ? 0 : static_cast<int>(a);
    last = b >= static_cast<float>(cells) ? cells - 1 : static_cast<int>(b);
    return first <= last;
}

} // namespace

bool FluidNeighbourGrid::ColumnRange(float low, float high, int& first, int& last) const
{
    return AxisRange(low, high, m_origin.x, m_invCellSize, m_columns, first, last);
}

bool FluidNeighbourGrid::RowRange(float low, float high, int& first, int& last) const
{
    return AxisRange(low, high, m_origin.y, m_invCellSize, m_rows, first, last);
}

void FluidNeighbourGrid::Build(const float* x, const float* y, int count, float minCellSize, int maxCells)
{
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    if (count > 0)
    {
        minX = maxX = x[0];
        minY = maxY = y[0];
        for (int i = 1; i < count; ++i)
        {
            minX = std::min(minX, x[i]);
            maxX = std::max(maxX, x[i]);
            minY = std::min(minY, y[i]);
            maxY = std::max(maxY, y[i]);
        }
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    float cell = minCellSize;
    if ((width / cell + 1.0f) * (height / cell + 1.0f) > static_cast<float>(maxCells))
    {
        // Grow the cells until the grid fits; the search stays correct with wider cells, only slower.
        cell = std::max(cell, std::sqrt(width * height / static_cast<float>(maxCells)));
        // The root ignores the extra cell per axis, and for particles on one line it is 0, so this
        // loop does the rest. maxCells must be at least 1, as the product cannot fall below that.
        while ((width / cell + 1.0f) * (height / cell + 1.0f) > static_cast<float>(maxCells))
        {
            cell *= 1.25f;
        }
    }
    m_cellSize = cell;
    m_invCellSize = 1.0f / cell;
    m_origin = glm::vec2(minX, minY);
    // The extra column holds the particle on the far edge: width 3 with cells of 1 gives columns 0
    // to 3.
    m_columns = static_cast<int>(width * m_invCellSize) + 1;
    m_rows = static_cast<int>(height * m_invCellSize) + 1;
    const int cells = m_columns * m_rows;

    m_unsortedCell.resize(count);
    m_cellStart.assign(cells + 1, 0);
    for (int i = 0; i < count; ++i)
    {
        const int c = Row(y[i]) * m_columns + Column(x[i]);
        m_unsortedCell[i] = c;
        // Counted one entry late, so that the running sum leaves starts: counts 2, 0, 3 become 0,
        // 2, 2, 5.
        ++m_cellStart[c + 1];
    }
    for (int c = 0; c < cells; ++c)
    {
        m_cellStart[c + 1] += m_cellStart[c];
    }
    // Counting sort, stable, so equal cells keep their previous order and runs repeat exactly.
    m_order.resize(count);
    for (int i = 0; i < count; ++i)
    {
        const int c = m_unsortedCell[i];
        // The starts serve as write cursors and end up one cell ahead, 2, 2, 5, 5 in that example.
        const int slot = m_cellStart[c]++;
        m_order[slot] = i;
    }
    // Shifts the starts back to 0, 2, 2, 5, from the top down so that an entry is read before it
    // is overwritten.
    for (int c = cells; c > 0; --c)
    {
        m_cellStart[c] = m_cellStart[c - 1];
    }
    m_cellStart[0] = 0;
}

std::size_t FluidNeighbourGrid::MemoryBytes() const
{
    return (m_cellStart.capacity() + m_unsortedCell.capacity() + m_order.capacity()) * sizeof(int);
}

} // namespace platform
