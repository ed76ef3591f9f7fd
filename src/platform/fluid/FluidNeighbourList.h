#pragma once

#include "FluidKernel.h"
#include "FluidNeighbourGrid.h"

#include <vector>

namespace platform
{

// Particle pairs closer than the kernel radius, with the kernel terms the pressure solve reuses on every sweep.
// Particles do not move while the lists are in use, so each kernel gradient is computed once per step.
class FluidNeighbourList
{
public:
    // Particles must already be sorted by the grid's cells.
    void Build(const FluidNeighbourGrid& grid, const FluidKernel& kernel, const float* x, const float* y,
               const float* invMass, int count);

    int PairCount() const
    {
        return static_cast<int>(m_pairI.size());
    }

    // Each pair once, i < j, ordered by i then j: kernel value and gradient of W(x_i - x_j) with respect to x_i.
    std::vector<int> m_pairI;
    std::vector<int> m_pairJ;
    std::vector<float> m_pairW;
    std::vector<float> m_pairGradX;
    std::vector<float> m_pairGradY;

    // Every particle's neighbours, ascending: entries m_start[i] .. m_start[i + 1] - 1, each with the gradient
    // with respect to x_i.
    std::vector<int> m_start;
    std::vector<int> m_neighbour;
    std::vector<float> m_gradX;
    std::vector<float> m_gradY;

    // Per particle: density relative to rest, sum of the gradients, and the neighbours' share of the diagonal of
    // the pressure system (their inverse masses times their squared gradients).
    std::vector<float> m_density;
    std::vector<float> m_gradSumX;
    std::vector<float> m_gradSumY;
    std::vector<float> m_neighbourDiagonal;

    std::size_t MemoryBytes() const;

private:
    std::vector<int> m_cursor;
};

} // namespace platform
