#include "FluidGridSolids.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <iterator>

namespace platform
{

namespace
{

float Cross(glm::vec2 a, glm::vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Four samples along a line between two cell centres, bit k solid: blocked when the two next to the face are both
// solid, or a solid sample lies between two free ones.
constexpr bool LineBlocked(unsigned samples)
{
    if ((samples & 6u) == 6u)
    {
        return true;
    }
    int firstFree = -1;
    int lastFree = -1;
    for (int k = 0; k < 4; ++k)
    {
        if ((samples & (1u << k)) == 0)
        {
            lastFree = k;
            firstFree = firstFree < 0 ? k : firstFree;
        }
    }
    for (int k = firstFree + 1; k < lastFree; ++k)
    {
        if ((samples & (1u << k)) != 0)
        {
            return true;
        }
    }
    return false;
}

// LineBlocked for every pattern of four samples, looked up per line of every face.
constexpr std::array<bool, 16> LINE_BLOCKED = [] {
    std::array<bool, 16> table{};
    for (unsigned samples = 0; samples < 16; ++samples)
    {
        table[samples] = LineBlocked(samples);
    }
    return table;
}();

glm::vec2 PointVelocity(const FluidBody& body, glm::vec2 p)
{
    const glm::vec2 arm = p - body.centre;
    return body.velocity + body.angularVelocity * glm::vec2(-arm.y, arm.x);
}

// Every one of a cell's SUB x SUB sub-samples.
constexpr std::uint16_t ALL_SAMPLES = 0xFFFF;
// Sample results of a cell deep inside a collider, and of one not sampled yet: samples inside that are not within
// the reach, which no real result has.
constexpr std::uint32_t DEEP_INSIDE = 0x0000FFFFu;
constexpr std::uint32_t NOT_SAMPLED = 0x0000FFFEu;
// Steps a collider that stopped holding still is remembered for.
constexpr std::uint64_t HELD_STEPS = 120;
static_assert(FluidGridSolids::SUB * FluidGridSolids::SUB == 16, "a cell's samples are the bits of 16-bit masks");

// A shade over half a cell's diagonal (sqrt(2) / 2 = 0.70711), so that a centre farther than this from a solid
// surely has no sample inside it, and one deeper inside has every sample inside.
constexpr float HALF_DIAGONAL_PER_CELL = 0.7072f;

// The lines of a face (bit k: line k blocked) that stay open.
int OpenLines(unsigned blocked)
{
    int open = 0;
    for (int line = 0; line < FluidGridSolids::SUB; ++line)
    {
        open += (blocked & (1u << line)) == 0 ? 1 : 0;
    }
    return open;
}

// Closes a face of a cell inside a solid, unless another solid closed it already.
void CloseFace(std::vector<float>& open, std::vector<float>& solidVelocity, std::vector<int>& faceBody, int f, int body,
               float velocity)
{
    if (open[f] > 0.0f || faceBody[f] < 0)
    {
        open[f] = 0.0f;
        faceBody[f] = body;
        solidVelocity[f] = velocity;
    }
}

} // namespace

void FluidGridSolids::Mark(FluidPressureGrid& grid, const FluidColliderSet& colliders, float reach)
{
    const std::size_t cells = static_cast<std::size_t>(grid.Columns()) * grid.Rows();
    m_mask.assign(cells, 0);
    m_reach.assign(cells, 0);
    m_body.assign(cells, -1);

    // 1. Cells next to fluid: only their faces and their walls matter to the solve.
    MarkCellsNearFluid(grid);
    // 2. Their sub-samples inside each solid collider, the first collider in order winning.
    if (!SampleSolids(grid, colliders, reach))
    {
        return;
    }
    // 3. The faces between cells, open along the lines no solid blocks.
    OpenFaces(grid, colliders.Bodies());
    // 4. The cells inside solids, closed; those partly inside hold that much less fluid.
    CloseSolidCells(grid, colliders.Bodies());
}

void FluidGridSolids::MarkCellsNearFluid(const FluidPressureGrid& grid)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    m_nearFluid.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int j = 1; j + 1 < rows; ++j)
    {
        for (int i = 1; i + 1 < columns; ++i)
        {
            if (grid.m_fluid[grid.CellIndex(i, j)] != 0)
            {
                for (int b = j - 1; b <= j + 1; ++b)
                {
                    std::uint8_t* near = m_nearFluid.data() + grid.CellIndex(i - 1, b);
                    near[0] = near[1] = near[2] = 1;
                }
            }
        }
    }
}

std::uint32_t FluidGridSolids::SampleCell(const FluidCollider& shape, int column, int row, float size, float reach)
{
    const float step = size / static_cast<float>(SUB);
    const glm::vec2 corner(static_cast<float>(column) * size, static_cast<float>(row) * size);
    // Most cells lie wholly outside or inside: one test at the centre settles them.
    const float centre = FluidColliderSet::Separation(shape, corner + glm::vec2(0.5f * size));
    const float halfDiagonal = HALF_DIAGONAL_PER_CELL * size;
    if (centre > halfDiagonal + reach)
    {
        return 0;
    }
    if (centre < -halfDiagonal)
    {
        return DEEP_INSIDE;
    }
    std::uint32_t near = 0, inside = 0;
    for (int bit = 0; bit < SUB * SUB; ++bit)
    {
        const glm::vec2 p = corner + step * glm::vec2((bit % SUB) + 0.5f, (bit / SUB) + 0.5f);
        const float separation = FluidColliderSet::Separation(shape, p);
        if (separation < reach)
        {
            near |= 1u << bit;
            if (separation < 0.0f)
            {
                inside |= 1u << bit;
            }
        }
    }
    return (near << 16) | inside;
}

FluidGridSolids::HeldSamples* FluidGridSolids::HeldFor(const FluidCollider& shape, const FluidBody& body, float size,
                                                       float reach)
{
    if (body.invMass > 0.0f || body.velocity != glm::vec2(0.0f) || body.angularVelocity != 0.0f)
    {
        return nullptr;
    }
    // FNV-1a over what decides the samples.
    std::uint64_t key = 1469598103934665603ull;
    const auto mix = [&key](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
        {
            key = (key ^ p[i]) * 1099511628211ull;
        }
    };
    mix(&shape.type, sizeof shape.type);
    mix(&shape.vertexCount, sizeof shape.vertexCount);
    mix(&shape.radius, sizeof shape.radius);
    mix(shape.vertices, sizeof(glm::vec2) * static_cast<std::size_t>(shape.vertexCount));
    mix(shape.normals, sizeof(glm::vec2) * static_cast<std::size_t>(shape.vertexCount));
    mix(&size, sizeof size);
    mix(&reach, sizeof reach);
    HeldSamples& held = m_held[key];
    if (held.cells.empty())
    {
        held.firstColumn = static_cast<int>(std::floor((shape.lower.x - reach) / size)) - 1;
        held.firstRow = static_cast<int>(std::floor((shape.lower.y - reach) / size)) - 1;
        held.columns = static_cast<int>(std::floor((shape.upper.x + reach) / size)) + 2 - held.firstColumn;
        held.rows = static_cast<int>(std::floor((shape.upper.y + reach) / size)) + 2 - held.firstRow;
        held.cells.assign(static_cast<std::size_t>(held.columns) * static_cast<std::size_t>(held.rows), NOT_SAMPLED);
    }
    held.lastStep = m_step;
    return &held;
}

bool FluidGridSolids::SampleSolids(const FluidPressureGrid& grid, const FluidColliderSet& colliders, float reach)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float size = grid.CellSize();
    const glm::vec2 origin = grid.Origin();
    // The grid's cell (0, 0) in world cells.
    const int firstColumn = static_cast<int>(std::lround(origin.x / size));
    const int firstRow = static_cast<int>(std::lround(origin.y / size));
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    ++m_step;
    bool anySolid = false;
    for (int c = 0; c < static_cast<int>(shapes.size()); ++c)
    {
        const FluidCollider& shape = shapes[c];
        // Soft colliders keep particles out one by one: as a moving solid on the grid they would shove the whole flow.
        if (shape.sensor || shape.soft)
        {
            continue;
        }
        HeldSamples* held = HeldFor(shape, colliders.Bodies()[static_cast<std::size_t>(shape.body)], size, reach);
        const int i0 = std::max(0, static_cast<int>(std::floor((shape.lower.x - reach - origin.x) / size)));
        const int j0 = std::max(0, static_cast<int>(std::floor((shape.lower.y - reach - origin.y) / size)));
        const int i1 = std::min(columns - 1, static_cast<int>(std::floor((shape.upper.x + reach - origin.x) / size)));
        const int j1 = std::min(rows - 1, static_cast<int>(std::floor((shape.upper.y + reach - origin.y) / size)));
        for (int j = j0; j <= j1; ++j)
        {
            for (int i = i0; i <= i1; ++i)
            {
                const int cell = grid.CellIndex(i, j);
                if (m_nearFluid[cell] == 0 || m_reach[cell] == ALL_SAMPLES)
                {
                    continue;
                }
                const int column = firstColumn + i, row = firstRow + j;
                std::uint32_t* kept = nullptr;
                if (held)
                {
                    const int hi = column - held->firstColumn, hj = row - held->firstRow;
                    if (hi >= 0 && hi < held->columns && hj >= 0 && hj < held->rows)
                    {
                        kept = &held->cells[static_cast<std::size_t>(hj) * held->columns + hi];
                    }
                }
                std::uint32_t samples =
                    kept && *kept != NOT_SAMPLED ? *kept : SampleCell(shape, column, row, size, reach);
                if (kept)
                {
                    *kept = samples;
                }
                if (samples == 0)
                {
                    continue;
                }
                // The first collider to reach a sample decides whether it is inside; one the cell lies deep inside
                // fills it.
                std::uint16_t near = m_reach[cell];
                std::uint16_t mask = m_mask[cell];
                if (samples == DEEP_INSIDE)
                {
                    near = mask = ALL_SAMPLES;
                }
                else
                {
                    const auto added = static_cast<std::uint16_t>((samples >> 16) & ~near);
                    mask = static_cast<std::uint16_t>(mask | (samples & added));
                    near = static_cast<std::uint16_t>(near | added);
                }
                if (near != m_reach[cell])
                {
                    if (m_body[cell] < 0)
                    {
                        m_body[cell] = shape.body;
                    }
                    m_reach[cell] = near;
                    m_mask[cell] = mask;
                    anySolid = true;
                }
            }
        }
    }
    // Shapes that have not held still at one place for a while are forgotten.
    for (auto it = m_held.begin(); it != m_held.end();)
    {
        it = m_step - it->second.lastStep > HELD_STEPS ? m_held.erase(it) : std::next(it);
    }
    return anySolid;
}

unsigned FluidGridSolids::MaskAt(const FluidPressureGrid& grid, int i, int j) const
{
    return i < 0 || i >= grid.Columns() || j < 0 || j >= grid.Rows() ? 0u : m_mask[grid.CellIndex(i, j)];
}

int FluidGridSolids::BodyAt(const FluidPressureGrid& grid, int i, int j) const
{
    return i < 0 || i >= grid.Columns() || j < 0 || j >= grid.Rows() ? -1 : m_body[grid.CellIndex(i, j)];
}

// For the face between cells L and R, line k runs from L's centre to R's centre through L's last two samples and
// R's first two in sample row k. It is blocked where a solid lies at the face (both samples next to it solid) or
// between free space on either side (a bar thinner than a cell); a solid that only reaches into a cell from its far
// side leaves the face open, so that fluid comes to rest on the solid's real surface. The faces below and above a
// cell are read the same way along sample columns.
void FluidGridSolids::OpenFaces(FluidPressureGrid& grid, const std::vector<FluidBody>& bodies) const
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    for (int j = 0; j < rows; ++j)
    {
        const std::uint16_t* row = m_mask.data() + static_cast<std::size_t>(j) * columns;
        for (int i = 0; i <= columns; ++i)
        {
            const unsigned left = i > 0 ? row[i - 1] : 0u;
            const unsigned right = i < columns ? row[i] : 0u;
            if ((left | right) == 0)
            {
                continue;
            }
            unsigned blocked = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const unsigned samples = ((left >> (SUB * line + 2)) & 3u) | (((right >> (SUB * line)) & 3u) << 2);
                blocked |= LINE_BLOCKED[samples] ? 1u << line : 0u;
            }
            if (blocked == 0)
            {
                continue;
            }
            const int f = grid.UIndex(i, j);
            grid.m_uOpen[f] = static_cast<float>(OpenLines(blocked)) / static_cast<float>(SUB);
            const int body = left != 0 ? BodyAt(grid, i - 1, j) : BodyAt(grid, i, j);
            grid.m_uBody[f] = body;
            grid.m_uSolid[f] = PointVelocity(bodies[body], grid.UFacePosition(i, j)).x;
        }
    }
    for (int j = 0; j <= rows; ++j)
    {
        const std::uint16_t* rowBelow = j > 0 ? m_mask.data() + static_cast<std::size_t>(j - 1) * columns : nullptr;
        const std::uint16_t* rowAbove = j < rows ? m_mask.data() + static_cast<std::size_t>(j) * columns : nullptr;
        for (int i = 0; i < columns; ++i)
        {
            const unsigned below = rowBelow ? rowBelow[i] : 0u;
            const unsigned above = rowAbove ? rowAbove[i] : 0u;
            if ((below | above) == 0)
            {
                continue;
            }
            unsigned blocked = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const unsigned samples = ((below >> (2 * SUB + line)) & 1u) |
                                         (((below >> (3 * SUB + line)) & 1u) << 1) | (((above >> line) & 1u) << 2) |
                                         (((above >> (SUB + line)) & 1u) << 3);
                blocked |= LINE_BLOCKED[samples] ? 1u << line : 0u;
            }
            if (blocked == 0)
            {
                continue;
            }
            const int f = grid.VIndex(i, j);
            grid.m_vOpen[f] = static_cast<float>(OpenLines(blocked)) / static_cast<float>(SUB);
            const int body = below != 0 ? BodyAt(grid, i, j - 1) : BodyAt(grid, i, j);
            grid.m_vBody[f] = body;
            grid.m_vSolid[f] = PointVelocity(bodies[body], grid.VFacePosition(i, j)).y;
        }
    }
}

// A cell inside solids holds no fluid, whatever particles are still being pushed out of it, and its faces are
// closed, so that it acts as a wall rather than as air. A cell partly inside holds that much less.
void FluidGridSolids::CloseSolidCells(FluidPressureGrid& grid, const std::vector<FluidBody>& bodies) const
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float size = grid.CellSize();
    const glm::vec2 origin = grid.Origin();
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const int c = grid.CellIndex(i, j);
            if (m_reach[c] == 0)
            {
                continue;
            }
            int inside = 0;
            for (unsigned bits = m_mask[c]; bits != 0; bits &= bits - 1)
            {
                ++inside;
            }
            grid.m_cellOpen[c] = 1.0f - static_cast<float>(inside) / static_cast<float>(SUB * SUB);
            if (m_reach[c] != ALL_SAMPLES || m_body[c] < 0)
            {
                continue;
            }
            grid.m_fluid[c] = 0;
            grid.m_cellOpen[c] = 0.0f;
            const int body = m_body[c];
            const glm::vec2 centre = origin + size * glm::vec2(i + 0.5f, j + 0.5f);
            const glm::vec2 velocity = PointVelocity(bodies[body], centre);
            CloseFace(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i, j), body, velocity.x);
            CloseFace(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i + 1, j), body, velocity.x);
            CloseFace(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j), body, velocity.y);
            CloseFace(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j + 1), body, velocity.y);
        }
    }
}

void FluidGridSolids::PushBodies(const FluidPressureGrid& grid, FluidColliderSet& colliders, float dt, float kick)
{
    std::vector<FluidBody>& bodies = colliders.Bodies();
    m_impulse.assign(bodies.size(), glm::vec2(0.0f));
    m_angularImpulse.assign(bodies.size(), 0.0f);
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float size = grid.CellSize();
    const auto pressure = [&](int i, int j) {
        if (i < 0 || i >= columns || j < 0 || j >= rows)
        {
            return 0.0f;
        }
        const int c = grid.CellIndex(i, j);
        return grid.m_fluid[c] != 0 ? grid.m_pressure[c] : 0.0f;
    };
    // The pressure on either side of a face, over the share of it the solid blocks, pushes the solid across.
    const auto push = [&](int body, glm::vec2 at, glm::vec2 force) {
        if (bodies[body].invMass <= 0.0f || force == glm::vec2(0.0f))
        {
            return;
        }
        m_impulse[body] += force * dt;
        m_angularImpulse[body] += Cross(at - bodies[body].centre, force) * dt;
    };
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const int f = grid.UIndex(i, j);
            if (grid.m_uBody[f] >= 0)
            {
                const float force = (pressure(i - 1, j) - pressure(i, j)) * (1.0f - grid.m_uOpen[f]) * size;
                push(grid.m_uBody[f], grid.UFacePosition(i, j), glm::vec2(force, 0.0f));
            }
        }
    }
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const int f = grid.VIndex(i, j);
            if (grid.m_vBody[f] >= 0)
            {
                const float force = (pressure(i, j - 1) - pressure(i, j)) * (1.0f - grid.m_vOpen[f]) * size;
                push(grid.m_vBody[f], grid.VFacePosition(i, j), glm::vec2(0.0f, force));
            }
        }
    }
    for (std::size_t b = 0; b < bodies.size(); ++b)
    {
        FluidBody& body = bodies[b];
        if (body.invMass <= 0.0f)
        {
            continue;
        }
        const glm::vec2 change = m_impulse[b] * body.invMass;
        const float limit = std::sqrt(glm::dot(body.velocity, body.velocity)) + kick;
        const float length = std::sqrt(glm::dot(change, change));
        const float scale = length > limit ? limit / length : 1.0f;
        body.velocity += change * scale;
        body.angularVelocity += m_angularImpulse[b] * body.invInertia * scale;
    }
}

} // namespace platform
