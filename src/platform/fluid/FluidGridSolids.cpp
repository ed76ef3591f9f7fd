#include "FluidGridSolids.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include <cmath>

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
bool LineBlocked(unsigned samples)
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

glm::vec2 PointVelocity(const FluidBody& body, glm::vec2 p)
{
    const glm::vec2 arm = p - body.centre;
    return body.velocity + body.angularVelocity * glm::vec2(-arm.y, arm.x);
}

// Every one of a cell's SUB x SUB sub-samples.
constexpr std::uint16_t ALL_SAMPLES = 0xFFFF;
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

bool FluidGridSolids::SampleSolids(const FluidPressureGrid& grid, const FluidColliderSet& colliders, float reach)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float size = grid.CellSize();
    const float step = size / static_cast<float>(SUB);
    const glm::vec2 origin = grid.Origin();
    const float halfDiagonal = HALF_DIAGONAL_PER_CELL * size;
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    bool anySolid = false;
    for (int c = 0; c < static_cast<int>(shapes.size()); ++c)
    {
        const FluidCollider& shape = shapes[c];
        if (shape.sensor)
        {
            continue;
        }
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
                const glm::vec2 corner = origin + size * glm::vec2(static_cast<float>(i), static_cast<float>(j));
                std::uint16_t mask = m_mask[cell];
                std::uint16_t near = m_reach[cell];
                // Most cells lie wholly outside or inside: one test at the centre settles them.
                const float centre = FluidColliderSet::Separation(shape, corner + glm::vec2(0.5f * size));
                if (centre > halfDiagonal + reach)
                {
                    continue;
                }
                if (centre < -halfDiagonal)
                {
                    near = mask = ALL_SAMPLES;
                }
                for (int bit = 0; bit < SUB * SUB && near != ALL_SAMPLES; ++bit)
                {
                    const std::uint16_t flag = static_cast<std::uint16_t>(1u << bit);
                    if ((near & flag) != 0)
                    {
                        continue;
                    }
                    const glm::vec2 p = corner + step * glm::vec2((bit % SUB) + 0.5f, (bit / SUB) + 0.5f);
                    const float separation = FluidColliderSet::Separation(shape, p);
                    if (separation < reach)
                    {
                        near |= flag;
                        if (separation < 0.0f)
                        {
                            mask |= flag;
                        }
                    }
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
// between free space on either side (a pin thinner than a cell); a solid that only reaches into a cell from its far
// side leaves the face open, so that fluid comes to rest on the solid's real surface. The faces below and above a
// cell are read the same way along sample columns.
void FluidGridSolids::OpenFaces(FluidPressureGrid& grid, const std::vector<FluidBody>& bodies) const
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const unsigned left = MaskAt(grid, i - 1, j);
            const unsigned right = MaskAt(grid, i, j);
            if ((left | right) == 0)
            {
                continue;
            }
            unsigned blocked = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const unsigned samples = ((left >> (SUB * line + 2)) & 3u) | (((right >> (SUB * line)) & 3u) << 2);
                blocked |= LineBlocked(samples) ? 1u << line : 0u;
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
        for (int i = 0; i < columns; ++i)
        {
            const unsigned below = MaskAt(grid, i, j - 1);
            const unsigned above = MaskAt(grid, i, j);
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
                blocked |= LineBlocked(samples) ? 1u << line : 0u;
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
