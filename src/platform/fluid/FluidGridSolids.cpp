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

glm::vec2 PointVelocity(const FluidBody& body, glm::vec2 p)
{
    const glm::vec2 arm = p - body.centre;
    return body.velocity + body.angularVelocity * glm::vec2(-arm.y, arm.x);
}

} // namespace

void FluidGridSolids::Mark(FluidPressureGrid& grid, const FluidColliderSet& colliders)
{
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const float size = grid.CellSize();
    const float step = size / static_cast<float>(SUB);
    const glm::vec2 origin = grid.Origin();
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    m_mask.assign(cells, 0);
    m_body.assign(cells, -1);

    // 1. Cells next to fluid: only their faces and their walls matter to the solve.
    m_nearFluid.assign(cells, 0);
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

    // 2. Their sub-samples inside each solid collider, the first collider in order winning.
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    bool anySolid = false;
    for (int c = 0; c < static_cast<int>(shapes.size()); ++c)
    {
        const FluidCollider& shape = shapes[c];
        if (shape.sensor)
        {
            continue;
        }
        const int i0 = std::max(0, static_cast<int>(std::floor((shape.lower.x - origin.x) / size)));
        const int j0 = std::max(0, static_cast<int>(std::floor((shape.lower.y - origin.y) / size)));
        const int i1 = std::min(columns - 1, static_cast<int>(std::floor((shape.upper.x - origin.x) / size)));
        const int j1 = std::min(rows - 1, static_cast<int>(std::floor((shape.upper.y - origin.y) / size)));
        for (int j = j0; j <= j1; ++j)
        {
            for (int i = i0; i <= i1; ++i)
            {
                const int cell = grid.CellIndex(i, j);
                if (m_nearFluid[cell] == 0 || m_mask[cell] == 0xFFFF)
                {
                    continue;
                }
                const glm::vec2 corner = origin + size * glm::vec2(static_cast<float>(i), static_cast<float>(j));
                std::uint16_t mask = m_mask[cell];
                for (int bit = 0; bit < SUB * SUB; ++bit)
                {
                    const std::uint16_t flag = static_cast<std::uint16_t>(1u << bit);
                    const glm::vec2 p = corner + step * glm::vec2((bit % SUB) + 0.5f, (bit / SUB) + 0.5f);
                    if ((mask & flag) == 0 && FluidColliderSet::Contains(shape, p))
                    {
                        mask |= flag;
                    }
                }
                if (mask != m_mask[cell])
                {
                    if (m_body[cell] < 0)
                    {
                        m_body[cell] = shape.body;
                    }
                    m_mask[cell] = mask;
                    anySolid = true;
                }
            }
        }
    }
    if (!anySolid)
    {
        return;
    }

    const auto mask = [&](int i, int j) -> unsigned {
        return i < 0 || i >= columns || j < 0 || j >= rows ? 0u : m_mask[grid.CellIndex(i, j)];
    };
    const auto blockingBody = [&](int i, int j) {
        return i < 0 || i >= columns || j < 0 || j >= rows ? -1 : m_body[grid.CellIndex(i, j)];
    };
    const auto openLines = [](unsigned blocked) {
        int open = 0;
        for (int line = 0; line < SUB; ++line)
        {
            open += (blocked & (1u << line)) == 0 ? 1 : 0;
        }
        return open;
    };

    // 3. Faces: open along each line from one cell centre to the next that crosses no solid sample. For the face
    //    between cells L and R, line k runs through L's last two samples and R's first two in sample row k.
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            const unsigned left = mask(i - 1, j);
            const unsigned right = mask(i, j);
            if ((left | right) == 0)
            {
                continue;
            }
            unsigned blocked = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const unsigned l = (left >> (SUB * line + 2)) & 3u;
                const unsigned r = (right >> (SUB * line)) & 3u;
                blocked |= (l | r) != 0 ? 1u << line : 0u;
            }
            if (blocked == 0)
            {
                continue;
            }
            const int f = grid.UIndex(i, j);
            grid.m_uOpen[f] = static_cast<float>(openLines(blocked)) / static_cast<float>(SUB);
            const int body = left != 0 ? blockingBody(i - 1, j) : blockingBody(i, j);
            grid.m_uBody[f] = body;
            grid.m_uSolid[f] = PointVelocity(bodies[body], grid.UFacePosition(i, j)).x;
        }
    }
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const unsigned below = mask(i, j - 1);
            const unsigned above = mask(i, j);
            if ((below | above) == 0)
            {
                continue;
            }
            unsigned blocked = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const unsigned d = ((below >> (2 * SUB + line)) & 1u) | ((below >> (3 * SUB + line)) & 1u);
                const unsigned u = ((above >> line) & 1u) | ((above >> (SUB + line)) & 1u);
                blocked |= (d | u) != 0 ? 1u << line : 0u;
            }
            if (blocked == 0)
            {
                continue;
            }
            const int f = grid.VIndex(i, j);
            grid.m_vOpen[f] = static_cast<float>(openLines(blocked)) / static_cast<float>(SUB);
            const int body = below != 0 ? blockingBody(i, j - 1) : blockingBody(i, j);
            grid.m_vBody[f] = body;
            grid.m_vSolid[f] = PointVelocity(bodies[body], grid.VFacePosition(i, j)).y;
        }
    }

    // 4. A cell mostly inside solids holds no fluid, whatever particles are still being pushed out of it, and its
    //    faces are closed, so that it acts as a wall rather than as air. A cell partly inside holds that much less.
    const auto close = [&](std::vector<float>& open, std::vector<float>& solidVelocity, std::vector<int>& faceBody,
                           int f, int body, float velocity) {
        if (open[f] > 0.0f || faceBody[f] < 0)
        {
            open[f] = 0.0f;
            faceBody[f] = body;
            solidVelocity[f] = velocity;
        }
    };
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            const int c = grid.CellIndex(i, j);
            if (m_mask[c] == 0)
            {
                continue;
            }
            int inside = 0;
            for (unsigned bits = m_mask[c]; bits != 0; bits &= bits - 1)
            {
                ++inside;
            }
            grid.m_cellOpen[c] = 1.0f - static_cast<float>(inside) / static_cast<float>(SUB * SUB);
            if (2 * inside < SUB * SUB)
            {
                continue;
            }
            grid.m_fluid[c] = 0;
            const int body = m_body[c];
            const glm::vec2 centre = origin + size * glm::vec2(i + 0.5f, j + 0.5f);
            const glm::vec2 velocity = PointVelocity(bodies[body], centre);
            close(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i, j), body, velocity.x);
            close(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i + 1, j), body, velocity.x);
            close(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j), body, velocity.y);
            close(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j + 1), body, velocity.y);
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
