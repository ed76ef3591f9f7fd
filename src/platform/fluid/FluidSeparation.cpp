#include "FluidSeparation.h"

#include <algorithm>

#include <cmath>

namespace platform
{

FluidSeparation::Result FluidSeparation::Sweep(const FluidNeighbourGrid& grid, const float* x, const float* y,
                                               const float* invMass, float rest, float strength, float* moveX,
                                               float* moveY, int count)
{
    Result result;
    const int* cellStart = grid.CellStart().data();
    const int* cellOf = grid.ParticleCell().data();
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float restSquared = rest * rest;
    for (int i = 0; i < count; ++i)
    {
        const int cell = cellOf[i];
        const int row = cell / columns;
        const int column = cell - row * columns;
        const int right = std::min(column + 1, columns - 1);
        const int ranges[2][2] = {{i + 1, cellStart[row * columns + right + 1]},
                                  {row + 1 < rows ? cellStart[(row + 1) * columns + std::max(column - 1, 0)] : 0,
                                   row + 1 < rows ? cellStart[(row + 1) * columns + right + 1] : 0}};
        for (const auto& range : ranges)
        {
            for (int j = range[0]; j < range[1]; ++j)
            {
                float dx = x[i] + moveX[i] - x[j] - moveX[j];
                float dy = y[i] + moveY[i] - y[j] - moveY[j];
                const float r2 = dx * dx + dy * dy;
                if (r2 >= restSquared)
                {
                    continue;
                }
                float r = std::sqrt(r2);
                if (r < 1e-6f)
                {
                    // Coincident particles part along x, the lower index to the left, the same on every run.
                    dx = -1.0f;
                    dy = 0.0f;
                    r = 1.0f;
                }
                const float depth = rest - std::min(r, rest);
                ++result.crowdedPairs;
                result.overlap += depth;
                const float push = strength * depth / ((invMass[i] + invMass[j]) * r);
                moveX[i] += push * invMass[i] * dx;
                moveY[i] += push * invMass[i] * dy;
                moveX[j] -= push * invMass[j] * dx;
                moveY[j] -= push * invMass[j] * dy;
            }
        }
    }
    return result;
}

} // namespace platform
