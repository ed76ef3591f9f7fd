#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace platform
{

// Uniform grid over the particles' bounding box. Sorting particles by cell (rows bottom to top, cells left to right)
// makes the three cells of one grid row a single contiguous index range.
class FluidNeighbourGrid
{
  public:
    // Bins the particles into cells at least minCellSize wide and computes the sorting order. The grid never holds
    // more than about maxCells cells; widely scattered particles get wider cells instead.
    void Build(const float* x, const float* y, int count, float minCellSize, int maxCells);

    // After the particles were permuted by Order(): the first particle index of each cell, plus one end entry.
    const std::vector<int>& CellStart() const
    {
        return m_cellStart;
    }
    // order[i] is the unsorted index of the particle that goes to sorted slot i.
    const std::vector<int>& Order() const
    {
        return m_order;
    }

    int Columns() const
    {
        return m_columns;
    }
    int Rows() const
    {
        return m_rows;
    }
    float CellSize() const
    {
        return m_cellSize;
    }
    // Cell column and row holding the point, clamped to the grid.
    int Column(float x) const;
    int Row(float y) const;
    // Columns or rows overlapping [low, high]; false when none does.
    bool ColumnRange(float low, float high, int& first, int& last) const;
    bool RowRange(float low, float high, int& first, int& last) const;

    std::size_t MemoryBytes() const;

  private:
    std::vector<int> m_cellStart;
    std::vector<int> m_unsortedCell;
    std::vector<int> m_order;
    glm::vec2 m_origin{};
    float m_cellSize = 1.0f;
    float m_invCellSize = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace platform
