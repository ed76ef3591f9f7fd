#include "FluidSeparation.h"

#include <algorithm>

#include <cmath>

namespace platform
{

FluidSeparation::Result FluidSeparation::Sweep(const FluidNeighbourGrid& grid, float* x, float* y, const float* invMass,
                                               float rest, float strength, int count)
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
        // Particle i's pushes from its later neighbours are gathered from where it stood when its turn came and
        // applied together: the pairs then do not wait on one another, which takes most of the sweep's time.
        const float xi = x[i], yi = y[i];
        const float invMassI = invMass[i];
        float pushX = 0.0f, pushY = 0.0f;
        for (const auto& range : ranges)
        {
            for (int j = range[0]; j < range[1]; ++j)
            {
                float dx = xi - x[j];
                float dy = yi - y[j];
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
                const float push = strength * depth / ((invMassI + invMass[j]) * r);
                pushX += push * dx;
                pushY += push * dy;
                x[j] -= push * invMass[j] * dx;
                y[j] -= push * invMass[j] * dy;
            }
        }
        x[i] = xi + pushX * invMassI;
        y[i] = yi + pushY * invMassI;
    }
    return result;
}

} // namespace platform
