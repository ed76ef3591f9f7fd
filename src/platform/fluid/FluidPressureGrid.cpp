/*
 * Transfers particle mass, momentum and viscosity to a staggered grid and reads velocities back at
 * arbitrary points. Horizontal velocity (u) sits on the faces between columns, vertical velocity
 * (v) on those between rows, and volume at the cell centres. Reset comes first, since it fixes the
 * geometry the others use; Splat then gathers weighted sums and FinishSplat divides them into
 * velocities, densities and known flags. Diffuse and Extrapolate change those velocities, which
 * Velocity samples, while KeptVelocity samples the copy FinishSplat took.
 */
#include "FluidPressureGrid.h"

#include "FluidFlagBlocks.h"

#include <algorithm>

#include <cmath>
#include <cstring>

namespace platform
{

namespace
{
using Stencil = FluidPressureGrid::Stencil;

using fluid_blocks::BLOCK;
using fluid_blocks::Block;
// Eight known flags (each 1) in one word.
constexpr std::uint64_t ALL_KNOWN = 0x0101010101010101ull;

void AddWeighted(float* sums, float weight, const float* values)
{
    for (int q = 0; q < 4; ++q)
    {
        sums[q] += weight * values[q];
    }
}
} // namespace

void FluidPressureGrid::Reset(glm::vec2 lower, glm::vec2 upper, float cellSize, int margin, int maxCells)
{
    const int oldColumns = m_columns;
    const int oldRows = m_rows;
    const int oldFirstColumn = m_firstColumn;
    const int oldFirstRow = m_firstRow;
    const float oldCellSize = m_cellSize;
    // Sets the old pressure aside before m_pressure is refilled; the old dimensions saved above
    // are needed to index it.
    m_lastPressure.swap(m_pressure);

    float size = cellSize;
    int firstColumn = 0;
    int firstRow = 0;
    int columns = 0;
    int rows = 0;
    for (;;)
    {
        // Cell borders lie at whole multiples of size, wherever the fluid is, so grids of equal
        // cell size line up and differ by whole cells. With size 0.5, margin 2 and x from 1.3 to
        // 3.1, the first column is 2 - 2 = 0 and there are 6 + 2 - 0 + 1 = 9 columns.
        firstColumn = static_cast<int>(std::floor(lower.x / size)) - margin;
        firstRow = static_cast<int>(std::floor(lower.y / size)) - margin;
        columns = static_cast<int>(std::floor(upper.x / size)) + margin - firstColumn + 1;
        rows = static_cast<int>(std::floor(upper.y / size)) + margin - firstRow + 1;
        // Widened before multiplying, so a huge grid cannot overflow int. Bounds on both sides of
        // zero still take 2 * margin + 2 cells per axis however large size grows, so maxCells must
        // allow for that: 36 for a margin of 2.
        if (static_cast<long long>(columns) * rows <= maxCells)
        {
            break;
        }
        // Widely scattered fluid gets coarser cells rather than an unbounded grid.
        size *= 2.0f;
    }
    m_cellSize = size;
    m_invCellSize = 1.0f / size;
    m_columns = columns;
    m_rows = rows;
    m_firstColumn = firstColumn;
    m_firstRow = firstRow;
    m_origin = glm::vec2(static_cast<float>(firstColumn) * size, static_cast<float>(firstRow) * size);

    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    // One face more than cells along the axis the faces separate: 3 by 2 cells have 8 u faces and
    // 9 v faces.
    const std::size_t uFaces = static_cast<std::size_t>(columns + 1) * rows;
    const std::size_t vFaces = static_cast<std::size_t>(columns) * (rows + 1);
    // Velocity, density and viscosity are just resized and may hold old values until FinishSplat
    // writes each entry. The sums must start at zero because Splat adds to them.
    m_u.resize(uFaces);
    m_uDensity.resize(uFaces);
    m_uViscosity.resize(uFaces);
    m_uSums.assign(uFaces, FaceSums{{0.0f, 0.0f, 0.0f, 0.0f}});
    m_uOpen.assign(uFaces, 1.0f);
    m_uSolid.assign(uFaces, 0.0f);
    m_uBody.assign(uFaces, -1);
    m_v.resize(vFaces);
    m_vDensity.resize(vFaces);
    m_vViscosity.resize(vFaces);
    m_vSums.assign(vFaces, FaceSums{{0.0f, 0.0f, 0.0f, 0.0f}});
    m_vOpen.assign(vFaces, 1.0f);
    m_vSolid.assign(vFaces, 0.0f);
    m_vBody.assign(vFaces, -1);
    m_cellDensity.assign(cells, 0.0f);
    m_cellOpen.assign(cells, 1.0f);
    m_fluid.assign(cells, 0);
    m_pressure.assign(cells, 0.0f);

    // An exact comparison works because an unchanged cellSize, doubled equally often, gives the
    // same float. After a change of size the cells no longer match, and the pressure starts from
    // zero.
    if (oldCellSize == size && !m_lastPressure.empty())
    {
        for (int j = 0; j < rows; ++j)
        {
            const int oldJ = j + firstRow - oldFirstRow;
            if (oldJ < 0 || oldJ >= oldRows)
            {
                continue;
            }
            for (int i = 0; i < columns; ++i)
            {
                // If the first column moved from 10 to 12, new column 0 takes over old column 2.
                // Cells the old grid did not cover keep 0.
                const int oldI = i + firstColumn - oldFirstColumn;
                if (oldI >= 0 && oldI < oldColumns)
                {
                    m_pressure[CellIndex(i, j)] = m_lastPressure[static_cast<std::size_t>(oldJ) * oldColumns + oldI];
                }
            }
        }
    }
}

// Face i is the left edge of cell i at half its height, so i may equal m_columns, which is the
// grid's right border.
glm::vec2 FluidPressureGrid::UFacePosition(int i, int j) const
{
    return m_origin + m_cellSize * glm::vec2(static_cast<float>(i), static_cast<float>(j) + 0.5f);
}

// Face j is the bottom edge of cell j, so j may equal m_rows.
glm::vec2 FluidPressureGrid::VFacePosition(int i, int j) const
{
    return m_origin + m_cellSize * glm::vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j));
}

void FluidPressureGrid::Splat(const float* x, const float* y, const float* vx, const float* vy, const float* mass,
                              const std::int32_t* material, const float* viscosityShare, float volume, int count,
                              ParticleStencils* stencils)
{
    const int columns = m_columns;
    const int rows = m_rows;
    // The share of a cell one particle fills: with volume 0.25 and cells of side 1, four particles
    // bring a cell's density to 1.
    const float cellVolume = volume * m_invCellSize * m_invCellSize;
    for (int p = 0; p < count; ++p)
    {
        const float fx = (x[p] - m_origin.x) * m_invCellSize;
        const float fy = (y[p] - m_origin.y) * m_invCellSize;
        const float m = mass[p];
        // Weighted by mass, so that dividing by the summed mass gives a mean: masses 1 and 3 with
        // shares 0.2 and 0.6 give 2 / 4 = 0.5.
        const float mk = m * viscosityShare[material[p]];

        // The u faces lie at half heights, so taking 0.5 off fy puts them on whole numbers; the v
        // faces need the same along x.
        const Stencil u = MakeStencil(fx, fy - 0.5f, columns + 1, rows);
        // The four weights add up to 1, so the faces together receive the particle's whole mass
        // and momentum. For tx 0.25 and ty 0.5 they are 0.375, 0.125, 0.375 and 0.125.
        const float uw[4] = {(1 - u.tx) * (1 - u.ty), u.tx * (1 - u.ty), (1 - u.tx) * u.ty, u.tx * u.ty};
        const int ui[4] = {UIndex(u.i, u.j), UIndex(u.i + 1, u.j), UIndex(u.i, u.j + 1), UIndex(u.i + 1, u.j + 1)};
        const Stencil v = MakeStencil(fx - 0.5f, fy, columns, rows + 1);
        // Handed back by particle index, so a stencil fits only while the particle's position and
        // index and the grid stay as they are.
        stencils[p] = ParticleStencils{u, v};
        const float vw[4] = {(1 - v.tx) * (1 - v.ty), v.tx * (1 - v.ty), (1 - v.tx) * v.ty, v.tx * v.ty};
        const int vi[4] = {VIndex(v.i, v.j), VIndex(v.i + 1, v.j), VIndex(v.i, v.j + 1), VIndex(v.i + 1, v.j + 1)};
        // Each face takes its weight of the same four sums; as one four-lane add the compiler keeps it in a
        // vector register.
        const float uAdd[4] = {m * vx[p], m, volume, mk};
        // The order of these entries must agree with the MOMENTUM, MASS, VOLUME and VISCOSITY
        // indices FinishSplat reads them by.
        const float vAdd[4] = {m * vy[p], m, volume, mk};
        for (int k = 0; k < 4; ++k)
        {
            AddWeighted(m_uSums[ui[k]].value, uw[k], uAdd);
            AddWeighted(m_vSums[vi[k]].value, vw[k], vAdd);
        }

        // The cell-centred lattice is offset like the v faces along x and like the u faces along y, with the same
        // clamps, so its stencil is theirs.
        const Stencil c{v.i, u.j, v.tx, u.ty};
        m_cellDensity[CellIndex(c.i, c.j)] += (1 - c.tx) * (1 - c.ty) * cellVolume;
        m_cellDensity[CellIndex(c.i + 1, c.j)] += c.tx * (1 - c.ty) * cellVolume;
        m_cellDensity[CellIndex(c.i, c.j + 1)] += (1 - c.tx) * c.ty * cellVolume;
        m_cellDensity[CellIndex(c.i + 1, c.j + 1)] += c.tx * c.ty * cellVolume;

        // Marks just the cell the particle is in, although its volume spreads over four. A cell
        // can thus have density without counting as fluid, which FoldSolidVolume relies on.
        const int ci = std::clamp(static_cast<int>(fx), 0, columns - 1);
        const int cj = std::clamp(static_cast<int>(fy), 0, rows - 1);
        m_fluid[CellIndex(ci, cj)] = 1;
    }
}

void FluidPressureGrid::FinishSplat()
{
    // Per face: velocity from momentum over mass, density from mass over volume; a face no particle reaches is not
    // known until the pressure or the extrapolation sets it. The three quotients of a face are one four-lane
    // division (each lane rounds as the scalar division would), and empty faces take their defaults by selection,
    // so the loop does not branch at the fluid's edge.
    using Lanes = float __attribute__((vector_size(16)));
    const auto finish = [](const std::vector<FaceSums>& sums, std::vector<float>& velocity, std::vector<float>& density,
                           std::vector<float>& viscosity, std::vector<std::uint8_t>& known) {
        const std::size_t count = sums.size();
        known.resize(count);
        float* v = velocity.data();
        float* d = density.data();
        float* k = viscosity.data();
        std::uint8_t* isKnown = known.data();
        for (std::size_t f = 0; f < count; ++f)
        {
            Lanes s;
            std::memcpy(&s, sums[f].value, sizeof s);
            // The lanes become momentum over mass, mass over volume and viscosity over mass; the
            // fourth merely fills the vector and is not read.
            const Lanes numerator = __builtin_shufflevector(s, s, MOMENTUM, MASS, VISCOSITY, VISCOSITY);
            const Lanes denominator = __builtin_shufflevector(s, s, MASS, VOLUME, MASS, MASS);
            const Lanes quotient = numerator / denominator;
            // An empty face has divided 0 by 0, and the selections below discard that NaN.
            const bool reached = s[MASS] > 0.0f;
            v[f] = reached ? quotient[0] : 0.0f;
            d[f] = reached ? quotient[1] : 1.0f;
            k[f] = reached ? quotient[2] : 0.0f;
            isKnown[f] = reached ? 1 : 0;
        }
    };
    finish(m_uSums, m_u, m_uDensity, m_uViscosity, m_uKnown);
    finish(m_vSums, m_v, m_vDensity, m_vViscosity, m_vKnown);
    // Taken before Diffuse and Extrapolate alter m_u and m_v, so faces no particle reached stay 0
    // in the copies.
    m_uKept = m_u;
    m_vKept = m_v;
}

void FluidPressureGrid::Diffuse(int iterations)
{
    float strongest = 0.0f;
    for (float k : m_uViscosity)
    {
        strongest = std::max(strongest, k);
    }
    for (float k : m_vViscosity)
    {
        strongest = std::max(strongest, k);
    }
    // With no viscosity on any face a pass would change nothing, so the copying is saved.
    if (strongest <= 0.0f)
    {
        return;
    }
    // Thin fluids spread their viscosity far enough in one pass.
    if (strongest < 0.05f)
    {
        // The minimum, rather than a plain 1, keeps a request for 0 iterations at 0.
        iterations = std::min(iterations, 1);
    }
    const auto diffuse = [&](std::vector<float>& values, const std::vector<float>& share,
                             const std::vector<std::uint8_t>& known, const std::vector<float>& open, int width,
                             int height) {
        for (int iteration = 0; iteration < iterations; ++iteration)
        {
            // From the values before this pass, so that the result does not depend on the order.
            m_diffuseScratch = values;
            const float* old = m_diffuseScratch.data();
            // The outermost faces are left out, so the four neighbours exist without bounds
            // checks.
            for (int j = 1; j + 1 < height; ++j)
            {
                for (int i = 1; i + 1 < width; ++i)
                {
                    const int f = j * width + i;
                    const float k = share[f];
                    // A blocked face keeps its value, yet its neighbours still read it below if it
                    // is flagged known; that is how a wall drags on the fluid.
                    if (k <= 0.0f || known[f] == 0 || open[f] <= 0.0f)
                    {
                        continue;
                    }
                    // Unknown neighbours (air) count as this face, so the free surface slips; blocked ones hold
                    // the solid's velocity.
                    float sum = 0.0f;
                    const int neighbours[4] = {f - 1, f + 1, f - width, f + width};
                    for (int g : neighbours)
                    {
                        sum += known[g] != 0 ? old[g] : old[f];
                    }
                    // For k between 0 and 1 the result stays within the range of the old values.
                    // With k 0.4, an old value of 2 and neighbours 2, 2, 0, 0 it is 0.6 * 2 + 0.4
                    // * 1 = 1.6.
                    values[f] = (1.0f - k) * old[f] + k * 0.25f * sum;
                }
            }
        }
    };
    diffuse(m_u, m_uViscosity, m_uKnown, m_uOpen, m_columns + 1, m_rows);
    diffuse(m_v, m_vViscosity, m_vKnown, m_vOpen, m_columns, m_rows + 1);
}

// Hands the volume that Splat spread into closed cells to the fluid cells beside them, so that
// fluid along a wall does not count as thinner than it is. It needs the densities and fluid marks
// from Splat and the final cell openness.
void FluidPressureGrid::FoldSolidVolume()
{
    for (int j = 1; j + 1 < m_rows; ++j)
    {
        for (int i = 1; i + 1 < m_columns; ++i)
        {
            const int c = CellIndex(i, j);
            if (m_cellOpen[c] > 0.0f || m_cellDensity[c] <= 0.0f)
            {
                continue;
            }
            const int neighbours[4] = {c - 1, c + 1, c - m_columns, c + m_columns};
            int takers = 0;
            for (int n : neighbours)
            {
                takers += m_fluid[n] != 0 ? 1 : 0;
            }
            // Without a fluid neighbour the volume stays put, as there is nowhere to move it and
            // the division below would be by zero.
            if (takers == 0)
            {
                continue;
            }
            // Equal parts keep the total: 0.6 beside two fluid cells adds 0.3 to each.
            const float share = m_cellDensity[c] / static_cast<float>(takers);
            for (int n : neighbours)
            {
                if (m_fluid[n] != 0)
                {
                    m_cellDensity[n] += share;
                }
            }
            m_cellDensity[c] = 0.0f;
        }
    }
}

// Clears just the fluid marks; densities and face velocities stay. Called before FoldSolidVolume,
// it also stops these cells from taking volume.
void FluidPressureGrid::ClearFluidWithin(glm::vec2 centre, float radius)
{
    // The limits are clamped to the grid, and a circle wholly outside it leaves the first index
    // above the last, so the loops do not run.
    const int i0 = std::max(0, static_cast<int>(std::floor((centre.x - radius - m_origin.x) * m_invCellSize)));
    const int i1 =
        std::min(m_columns - 1, static_cast<int>(std::floor((centre.x + radius - m_origin.x) * m_invCellSize)));
    const int j0 = std::max(0, static_cast<int>(std::floor((centre.y - radius - m_origin.y) * m_invCellSize)));
    const int j1 = std::min(m_rows - 1, static_cast<int>(std::floor((centre.y + radius - m_origin.y) * m_invCellSize)));
    for (int j = j0; j <= j1; ++j)
    {
        for (int i = i0; i <= i1; ++i)
        {
            const glm::vec2 c = m_origin + m_cellSize * glm::vec2(i + 0.5f, j + 0.5f) - centre;
            // The cell's centre decides: with cells of side 1, a circle of radius 0.4 around a
            // cell corner clears nothing, the nearest centres being about 0.71 away.
            if (c.x * c.x + c.y * c.y < radius * radius)
            {
                m_fluid[CellIndex(i, j)] = 0;
            }
        }
    }
}

// Grows the known region by one face per layer, giving each new face the mean of its known
// neighbours, so that velocities can be sampled a little outside the fluid.
void FluidPressureGrid::Extrapolate(int layers)
{
    const auto spread = [&](std::vector<float>& values, std::vector<std::uint8_t>& known, int width, int height) {
        for (int layer = 0; layer < layers; ++layer)
        {
            // New flags go into this copy while the tests read the old ones. A face filled in this
            // layer is therefore no source until the next, and the result does not depend on the
            // scan direction.
            m_knownScratch = known;
            bool any = false;
            // Fetched anew for each layer, since the swap at its end exchanges the buffers.
            const std::uint8_t* isKnown = known.data();
            float* value = values.data();
            for (int j = 0; j < height; ++j)
            {
                const bool below = j > 0, above = j + 1 < height;
                for (int i = 0; i < width;)
                {
                    const int f = j * width + i;
                    // Eight faces at a time where they are all known, or all unknown with no known neighbour: most
                    // of the grid is one or the other, and neither changes.
                    if (i > 0 && i + BLOCK < width)
                    {
                        const std::uint64_t own = Block(isKnown + f);
                        if (own == ALL_KNOWN || (own == 0 && isKnown[f - 1] == 0 && isKnown[f + BLOCK] == 0 &&
                                                 (!below || Block(isKnown + f - width) == 0) &&
                                                 (!above || Block(isKnown + f + width) == 0)))
                        {
                            i += BLOCK;
                            continue;
                        }
                    }
                    // Advancing here lets the continue below move on. From now on i is one past
                    // the face's column, so i > 1 means there is a left neighbour and i < width a
                    // right one.
                    ++i;
                    if (isKnown[f] != 0)
                    {
                        continue;
                    }
                    // The neighbours left, right, below and above, in that order, as far as they are known.
                    float sum = 0.0f;
                    int n = 0;
                    if (i > 1 && isKnown[f - 1] != 0)
                    {
                        sum += value[f - 1];
                        ++n;
                    }
                    if (i < width && isKnown[f + 1] != 0)
                    {
                        sum += value[f + 1];
                        ++n;
                    }
                    if (below && isKnown[f - width] != 0)
                    {
                        sum += value[f - width];
                        ++n;
                    }
                    if (above && isKnown[f + width] != 0)
                    {
                        sum += value[f + width];
                        ++n;
                    }
                    if (n > 0)
                    {
                        value[f] = sum / static_cast<float>(n);
                        m_knownScratch[static_cast<std::size_t>(f)] = 1;
                        any = true;
                    }
                }
            }
            known.swap(m_knownScratch);
            // A layer that filled nothing leaves the flags as they were, so further layers would
            // find nothing either.
            if (!any)
            {
                break;
            }
        }
    };
    spread(m_u, m_uKnown, m_columns + 1, m_rows);
    spread(m_v, m_vKnown, m_columns, m_rows + 1);
}

float FluidPressureGrid::Sample(const std::vector<float>& values, int stride, int maxI, int maxJ, float fx, float fy)
{
    // The stencil must leave room for one more column and row, as four values are read. Values 0
    // and 2 below, 4 and 6 above, with tx 0.5 and ty 0.25, give 1 and 5, then 2.
    const Stencil s = MakeStencil(fx, fy, maxI, maxJ);
    const float* row = values.data() + static_cast<std::size_t>(s.j) * stride + s.i;
    const float bottom = row[0] + s.tx * (row[1] - row[0]);
    const float top = row[stride] + s.tx * (row[stride + 1] - row[stride]);
    return bottom + s.ty * (top - bottom);
}

// Uses the same half-cell shifts as Splat, so a particle reads from the faces it contributed to.
glm::vec2 FluidPressureGrid::Velocity(float x, float y) const
{
    const float fx = (x - m_origin.x) * m_invCellSize;
    const float fy = (y - m_origin.y) * m_invCellSize;
    return glm::vec2(Sample(m_u, m_columns + 1, m_columns + 1, m_rows, fx, fy - 0.5f),
                     Sample(m_v, m_columns, m_columns, m_rows + 1, fx - 0.5f, fy));
}

// Samples at the same places as Velocity, so their difference is what changed on the faces since
// FinishSplat.
glm::vec2 FluidPressureGrid::KeptVelocity(float x, float y) const
{
    const float fx = (x - m_origin.x) * m_invCellSize;
    const float fy = (y - m_origin.y) * m_invCellSize;
    return glm::vec2(Sample(m_uKept, m_columns + 1, m_columns + 1, m_rows, fx, fy - 0.5f),
                     Sample(m_vKept, m_columns, m_columns, m_rows + 1, fx - 0.5f, fy));
}

std::size_t FluidPressureGrid::MemoryBytes() const
{
    const std::size_t floats = m_u.capacity() + m_uKept.capacity() + m_uDensity.capacity() + m_uOpen.capacity() +
                               m_uSolid.capacity() + m_uViscosity.capacity() + m_v.capacity() + m_vKept.capacity() +
                               m_vDensity.capacity() + m_vOpen.capacity() + m_vViscosity.capacity() +
                               m_vSolid.capacity() + m_cellDensity.capacity() + m_cellOpen.capacity() +
                               m_pressure.capacity() + m_lastPressure.capacity();
    const std::size_t ints = m_uBody.capacity() + m_vBody.capacity();
    const std::size_t bytes =
        m_fluid.capacity() + m_uKnown.capacity() + m_vKnown.capacity() + m_knownScratch.capacity();
    return (floats + m_diffuseScratch.capacity()) * sizeof(float) + ints * sizeof(int) + bytes +
           (m_uSums.capacity() + m_vSums.capacity()) * sizeof(FaceSums);
}

} // namespace platform
