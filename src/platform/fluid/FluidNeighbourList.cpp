#include "FluidNeighbourList.h"

#include <algorithm>
#include <cmath>

namespace platform
{

void FluidNeighbourList::Build(const FluidNeighbourGrid& grid, const FluidKernel& kernel, const float* x,
                               const float* y, const float* invMass, int count)
{
    m_pairI.clear();
    m_pairJ.clear();
    m_pairW.clear();
    m_pairGradX.clear();
    m_pairGradY.clear();
    m_density.assign(count, kernel.Self());
    m_gradSumX.assign(count, 0.0f);
    m_gradSumY.assign(count, 0.0f);
    m_neighbourDiagonal.assign(count, 0.0f);
    m_start.assign(count + 1, 0);

    const int* cellStart = grid.CellStart().data();
    const int* cellOf = grid.ParticleCell().data();
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float radiusSquared = kernel.RadiusSquared();
    const float invRadius = kernel.InvRadius();
    float* density = m_density.data();
    float* gradSumX = m_gradSumX.data();
    float* gradSumY = m_gradSumY.data();
    float* diagonal = m_neighbourDiagonal.data();
    int* degree = m_start.data() + 1;

    for (int i = 0; i < count; ++i)
    {
        const int cell = cellOf[i];
        const int row = cell / columns;
        const int column = cell - row * columns;
        const int right = std::min(column + 1, columns - 1);
        const float xi = x[i];
        const float yi = y[i];
        const float invMassI = invMass[i];
        // Partners with a larger index: the rest of this row's cells, then the three cells above.
        for (int pass = 0; pass < 2; ++pass)
        {
            int begin = i + 1;
            int end = cellStart[row * columns + right + 1];
            if (pass == 1)
            {
                if (row + 1 >= rows)
                {
                    break;
                }
                const int above = (row + 1) * columns;
                begin = cellStart[above + std::max(column - 1, 0)];
                end = cellStart[above + right + 1];
            }
            for (int j = begin; j < end; ++j)
            {
                const float dx = xi - x[j];
                const float dy = yi - y[j];
                const float r2 = dx * dx + dy * dy;
                if (r2 >= radiusSquared)
                {
                    continue;
                }
                float r = std::sqrt(r2);
                float ux = 1.0f;
                float uy = 0.0f;
                if (r > 1e-9f)
                {
                    ux = dx / r;
                    uy = dy / r;
                }
                else
                {
                    // Coincident particles separate along x, the same way on every run.
                    r = 0.0f;
                }
                const float q = 1.0f - r * invRadius;
                const float w = kernel.Value(q);
                const float slope = kernel.Slope(q);
                // The gradient with respect to x_i points from i towards j.
                const float gx = -slope * ux;
                const float gy = -slope * uy;
                m_pairI.push_back(i);
                m_pairJ.push_back(j);
                m_pairW.push_back(w);
                m_pairGradX.push_back(gx);
                m_pairGradY.push_back(gy);
                density[i] += w;
                density[j] += w;
                gradSumX[i] += gx;
                gradSumY[i] += gy;
                gradSumX[j] -= gx;
                gradSumY[j] -= gy;
                const float g2 = gx * gx + gy * gy;
                diagonal[i] += invMass[j] * g2;
                diagonal[j] += invMassI * g2;
                ++degree[i];
                ++degree[j];
            }
        }
    }

    for (int i = 0; i < count; ++i)
    {
        m_start[i + 1] += m_start[i];
    }
    // Mirror the pairs into per-particle lists. Pairs come ordered by i, so every particle first receives the
    // partners below it, then its own, and each list ends up ascending.
    const int entries = m_start[count];
    m_neighbour.resize(entries);
    m_gradX.resize(entries);
    m_gradY.resize(entries);
    m_cursor.assign(m_start.begin(), m_start.end() - 1);
    int* cursor = m_cursor.data();
    int* neighbour = m_neighbour.data();
    float* gradX = m_gradX.data();
    float* gradY = m_gradY.data();
    const int pairs = PairCount();
    for (int p = 0; p < pairs; ++p)
    {
        const int i = m_pairI[p];
        const int j = m_pairJ[p];
        const int slotJ = cursor[j]++;
        neighbour[slotJ] = i;
        gradX[slotJ] = -m_pairGradX[p];
        gradY[slotJ] = -m_pairGradY[p];
        const int slotI = cursor[i]++;
        neighbour[slotI] = j;
        gradX[slotI] = m_pairGradX[p];
        gradY[slotI] = m_pairGradY[p];
    }
}

std::size_t FluidNeighbourList::MemoryBytes() const
{
    const std::size_t ints =
        m_pairI.capacity() + m_pairJ.capacity() + m_start.capacity() + m_neighbour.capacity() + m_cursor.capacity();
    const std::size_t floats = m_pairW.capacity() + m_pairGradX.capacity() + m_pairGradY.capacity() +
                               m_gradX.capacity() + m_gradY.capacity() + m_density.capacity() +
                               m_gradSumX.capacity() + m_gradSumY.capacity() + m_neighbourDiagonal.capacity();
    return ints * sizeof(int) + floats * sizeof(float);
}

} // namespace platform
