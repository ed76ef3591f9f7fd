#include "FluidPressureSolver.h"

#include "FluidFlagBlocks.h"

#include <algorithm>

#include <cmath>
#include <cstdint>

namespace platform
{

namespace
{

constexpr double SEALED_SOFTNESS = 1e-3;
using fluid_blocks::BLOCK;
using fluid_blocks::Block;

double Dot(const std::vector<int>& cells, const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    for (int c : cells)
    {
        sum += a[c] * b[c];
    }
    return sum;
}

double MaxAbs(const std::vector<int>& cells, const std::vector<double>& a)
{
    double m = 0.0;
    for (int c : cells)
    {
        m = std::max(m, std::fabs(a[c]));
    }
    return m;
}

} // namespace

void FluidPressureSolver::BuildSystem(const FluidPressureGrid& grid, float dt, float correction)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    m_diagonal.assign(cells, 0.0);
    m_right.assign(cells, 0.0);
    m_up.assign(cells, 0.0);
    m_rhs.assign(cells, 0.0);
    m_cells.clear();
    const double invSize = 1.0 / grid.CellSize();
    const double scale = static_cast<double>(grid.CellSize()) * grid.CellSize() / dt;
    const auto fluid = [&](int i, int j) {
        return i >= 0 && i < columns && j >= 0 && j < rows && grid.m_fluid[grid.CellIndex(i, j)] != 0;
    };
    // Flow through a face: the fluid's share of it at the fluid's velocity, the rest at the solid's.
    const auto uFlow = [&](int f) {
        return grid.m_uOpen[f] * grid.m_u[f] + (1.0f - grid.m_uOpen[f]) * grid.m_uSolid[f];
    };
    const auto vFlow = [&](int f) {
        return grid.m_vOpen[f] * grid.m_v[f] + (1.0f - grid.m_vOpen[f]) * grid.m_vSolid[f];
    };
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const int c = grid.CellIndex(i, j);
            if (grid.m_fluid[c] == 0)
            {
                continue;
            }
            const int left = grid.UIndex(i, j);
            const int right = grid.UIndex(i + 1, j);
            const int down = grid.VIndex(i, j);
            const int up = grid.VIndex(i, j + 1);
            const double wl = grid.m_uOpen[left] / grid.m_uDensity[left];
            const double wr = grid.m_uOpen[right] / grid.m_uDensity[right];
            const double wd = grid.m_vOpen[down] / grid.m_vDensity[down];
            const double wu = grid.m_vOpen[up] / grid.m_vDensity[up];
            // Air neighbours hold zero pressure: they only add to the diagonal. A little more keeps fluid sealed in
            // by solids solvable: it then yields very slightly, like a real liquid, instead of having no solution.
            m_diagonal[c] = (wl + wr + wd + wu) * (1.0 + SEALED_SOFTNESS);
            m_right[c] = fluid(i + 1, j) ? -wr : 0.0;
            m_up[c] = fluid(i, j + 1) ? -wu : 0.0;
            const double divergence = (uFlow(right) - uFlow(left) + vFlow(up) - vFlow(down)) * invSize;
            // A squeezed cell is asked to spread out over the coming steps. So is a thinned one drawn in, where the
            // cell is whole and every side of it is whole fluid or a wall: at the surface, and next to walls that cut
            // cells, particles rightly fill less than the cells.
            const auto whole = [&](double w, int a, int b) {
                return w == 0.0 || (fluid(a, b) && grid.m_cellOpen[grid.CellIndex(a, b)] >= 1.0f);
            };
            const bool interior = grid.m_cellOpen[c] >= 1.0f && whole(wl, i - 1, j) && whole(wr, i + 1, j) &&
                                  whole(wd, i, j - 1) && whole(wu, i, j + 1);
            const double density = grid.m_cellDensity[c] / std::max(grid.m_cellOpen[c], 0.1f);
            const double excess = interior ? density - 1.0 : std::max(0.0, density - 1.0);
            const double target = std::clamp(correction * excess / dt, -1.0 / dt, 4.0 / dt);
            m_rhs[c] = scale * (target - divergence);
            if (m_diagonal[c] > 0.0)
            {
                m_cells.push_back(c);
            }
        }
    }
}

double FluidPressureSolver::Multiply(const FluidPressureGrid& grid, const std::vector<double>& in,
                                     std::vector<double>& out) const
{
    // Couplings are zero unless both cells are fluid, so the neighbours' entries may be read unchecked: cells at
    // the grid's edge are never fluid.
    const int columns = grid.Columns();
    double dot = 0.0;
    for (int c : m_cells)
    {
        out[c] = m_diagonal[c] * in[c] + m_right[c] * in[c + 1] + m_right[c - 1] * in[c - 1] +
                 m_up[c] * in[c + columns] + m_up[c - columns] * in[c - columns];
        dot += out[c] * in[c];
    }
    return dot;
}

void FluidPressureSolver::Precondition(const FluidPressureGrid& grid, const std::vector<double>& in,
                                       std::vector<double>& out)
{
    const int columns = grid.Columns();
    // Forward then backward substitution with the incomplete factor built in Solve; cells are listed in grid
    // order, so the left and lower neighbours come before a cell and the right and upper ones after it.
    std::vector<double>& q = m_scratch;
    const double* rightPrecon = m_rightPrecon.data();
    const double* upPrecon = m_upPrecon.data();
    const double* precon = m_precon.data();
    for (int c : m_cells)
    {
        const double t = in[c] - rightPrecon[c - 1] * q[c - 1] - upPrecon[c - columns] * q[c - columns];
        q[c] = t * precon[c];
    }
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it)
    {
        const int c = *it;
        const double t = q[c] - rightPrecon[c] * out[c + 1] - upPrecon[c] * out[c + columns];
        out[c] = t * precon[c];
    }
}

FluidPressureSolver::Result FluidPressureSolver::Solve(FluidPressureGrid& grid, float dt, float correction,
                                                       float tolerance, int maxIterations)
{
    Result result;
    BuildSystem(grid, dt, correction);
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;

    // Modified incomplete Cholesky, level zero.
    constexpr double TUNING = 0.97;
    constexpr double SAFETY = 0.25;
    m_precon.assign(cells, 0.0);
    for (int c : m_cells)
    {
        double e = m_diagonal[c];
        const double left = m_right[c - 1] * m_precon[c - 1];
        const double below = m_up[c - columns] * m_precon[c - columns];
        e -= left * left + TUNING * m_right[c - 1] * m_up[c - 1] * m_precon[c - 1] * m_precon[c - 1];
        e -= below * below +
             TUNING * m_up[c - columns] * m_right[c - columns] * m_precon[c - columns] * m_precon[c - columns];
        if (e < SAFETY * m_diagonal[c])
        {
            e = m_diagonal[c];
        }
        m_precon[c] = 1.0 / std::sqrt(e);
    }
    // Over every cell, so that the neighbours' products are exactly what the substitutions would form.
    m_rightPrecon.resize(cells);
    m_upPrecon.resize(cells);
    for (std::size_t c = 0; c < cells; ++c)
    {
        m_rightPrecon[c] = m_right[c] * m_precon[c];
        m_upPrecon[c] = m_up[c] * m_precon[c];
    }

    // Start from the pressure carried over from the last step.
    m_pressure.assign(cells, 0.0);
    m_residual.assign(cells, 0.0);
    m_search.assign(cells, 0.0);
    m_z.assign(cells, 0.0);
    m_product.assign(cells, 0.0);
    m_scratch.assign(cells, 0.0);
    for (int c : m_cells)
    {
        m_pressure[c] = grid.m_pressure[c];
    }
    Multiply(grid, m_pressure, m_product);
    for (int c : m_cells)
    {
        m_residual[c] = m_rhs[c] - m_product[c];
    }
    // The residual is a divergence times cell area over dt; the tolerance is a divergence.
    const double scale = static_cast<double>(grid.CellSize()) * grid.CellSize() / dt;
    const double limit = tolerance * scale;
    double worst = MaxAbs(m_cells, m_residual);
    if (worst > limit)
    {
        Precondition(grid, m_residual, m_z);
        for (int c : m_cells)
        {
            m_search[c] = m_z[c];
        }
        double sigma = Dot(m_cells, m_z, m_residual);
        for (int k = 0; k < maxIterations && sigma > 0.0; ++k)
        {
            const double curvature = Multiply(grid, m_search, m_product);
            if (!(curvature > 0.0))
            {
                break;
            }
            const double alpha = sigma / curvature;
            worst = 0.0;
            for (int c : m_cells)
            {
                m_pressure[c] += alpha * m_search[c];
                m_residual[c] -= alpha * m_product[c];
                worst = std::max(worst, std::fabs(m_residual[c]));
            }
            ++result.iterations;
            if (worst <= limit)
            {
                break;
            }
            Precondition(grid, m_residual, m_z);
            const double sigmaNew = Dot(m_cells, m_z, m_residual);
            const double beta = sigmaNew / sigma;
            sigma = sigmaNew;
            for (int c : m_cells)
            {
                m_search[c] = m_z[c] + beta * m_search[c];
            }
        }
    }
    result.residual = static_cast<float>(worst / scale);
    std::fill(grid.m_pressure.begin(), grid.m_pressure.end(), 0.0f);
    // Liquid pushes but does not pull: a drop under a ceiling or leaving a wall falls away instead of being held
    // there by suction.
    for (int c : m_cells)
    {
        grid.m_pressure[c] = static_cast<float>(std::max(m_pressure[c], 0.0));
    }
    return result;
}

void FluidPressureSolver::ApplyPressure(FluidPressureGrid& grid, float dt)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float step = dt / grid.CellSize();
    const auto state = [&](int i, int j, float& p) {
        if (i < 0 || i >= columns || j < 0 || j >= rows)
        {
            p = 0.0f;
            return false;
        }
        const int c = grid.CellIndex(i, j);
        p = grid.m_pressure[c];
        return grid.m_fluid[c] != 0;
    };
    const std::uint8_t* fluid = grid.m_fluid.data();
    // Eight faces at a time where no cell on either side holds fluid: they only become unknown.
    const auto noFluid = [&](int i, int j) { return Block(fluid + grid.CellIndex(i, j)) == 0; };
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const int f = grid.UIndex(i, j);
            // Faces i .. i + 7 lie between cells i - 1 .. i + 7.
            if (i > 0 && i + BLOCK <= columns && noFluid(i - 1, j) && fluid[grid.CellIndex(i + BLOCK - 1, j)] == 0)
            {
                std::fill_n(grid.m_uKnown.begin() + f, BLOCK, std::uint8_t{0});
                i += BLOCK - 1;
                continue;
            }
            float pa = 0.0f;
            float pb = 0.0f;
            const bool a = state(i - 1, j, pa);
            const bool b = state(i, j, pb);
            if (!a && !b)
            {
                // Away from the fluid, blocked or not: filled in from the fluid's own faces, so that fluid sliding
                // along a wall reads its own velocity there rather than the wall's.
                grid.m_uKnown[f] = 0;
            }
            else if (grid.m_uOpen[f] <= 0.0f)
            {
                grid.m_u[f] = grid.m_uSolid[f];
                grid.m_uKnown[f] = 1;
            }
            else
            {
                grid.m_u[f] -= step * (pb - pa) / grid.m_uDensity[f];
                grid.m_uKnown[f] = 1;
            }
        }
    }
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const int f = grid.VIndex(i, j);
            if (i + BLOCK <= columns && (j == 0 || noFluid(i, j - 1)) && (j == rows || noFluid(i, j)))
            {
                std::fill_n(grid.m_vKnown.begin() + f, BLOCK, std::uint8_t{0});
                i += BLOCK - 1;
                continue;
            }
            float pa = 0.0f;
            float pb = 0.0f;
            const bool a = state(i, j - 1, pa);
            const bool b = state(i, j, pb);
            if (!a && !b)
            {
                // Away from the fluid, blocked or not: filled in from the fluid's own faces, so that fluid sliding
                // along a wall reads its own velocity there rather than the wall's.
                grid.m_vKnown[f] = 0;
            }
            else if (grid.m_vOpen[f] <= 0.0f)
            {
                grid.m_v[f] = grid.m_vSolid[f];
                grid.m_vKnown[f] = 1;
            }
            else
            {
                grid.m_v[f] -= step * (pb - pa) / grid.m_vDensity[f];
                grid.m_vKnown[f] = 1;
            }
        }
    }
}

std::size_t FluidPressureSolver::MemoryBytes() const
{
    return (m_diagonal.capacity() + m_right.capacity() + m_up.capacity() + m_rhs.capacity() + m_precon.capacity() +
            m_pressure.capacity() + m_residual.capacity() + m_search.capacity() + m_z.capacity() +
            m_product.capacity() + m_scratch.capacity() + m_rightPrecon.capacity() + m_upPrecon.capacity()) *
               sizeof(double) +
           m_cells.capacity() * sizeof(int);
}

} // namespace platform
