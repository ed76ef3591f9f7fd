#include "FluidGridSolids.h"

#include <algorithm>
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
    const int width = SUB * columns;
    const int height = SUB * rows;
    const float step = grid.CellSize() / static_cast<float>(SUB);
    const glm::vec2 origin = grid.Origin();
    m_sample.assign(static_cast<std::size_t>(width) * height, 0);

    // 1. Sub-samples inside each solid collider, the first collider in order winning.
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    bool anySample = false;
    for (int c = 0; c < static_cast<int>(shapes.size()); ++c)
    {
        const FluidCollider& shape = shapes[c];
        if (shape.sensor)
        {
            continue;
        }
        const int a0 = std::max(0, static_cast<int>(std::ceil((shape.lower.x - origin.x) / step - 0.5f)));
        const int b0 = std::max(0, static_cast<int>(std::ceil((shape.lower.y - origin.y) / step - 0.5f)));
        const int a1 = std::min(width - 1, static_cast<int>(std::floor((shape.upper.x - origin.x) / step - 0.5f)));
        const int b1 = std::min(height - 1, static_cast<int>(std::floor((shape.upper.y - origin.y) / step - 0.5f)));
        for (int b = b0; b <= b1; ++b)
        {
            std::int32_t* row = m_sample.data() + static_cast<std::size_t>(b) * width;
            const float y = origin.y + (static_cast<float>(b) + 0.5f) * step;
            for (int a = a0; a <= a1; ++a)
            {
                if (row[a] == 0 && FluidColliderSet::Contains(shape, glm::vec2(origin.x + (a + 0.5f) * step, y)))
                {
                    row[a] = c + 1;
                    anySample = true;
                }
            }
        }
    }
    if (!anySample)
    {
        return;
    }

    const std::vector<FluidBody>& bodies = colliders.Bodies();
    // Cells with any solid sample; a face between two cells without one is free and skipped.
    m_cellSolid.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int b = 0; b < height; ++b)
    {
        const std::int32_t* row = m_sample.data() + static_cast<std::size_t>(b) * width;
        std::uint8_t* cells = m_cellSolid.data() + static_cast<std::size_t>(b / SUB) * columns;
        for (int a = 0; a < width; ++a)
        {
            cells[a / SUB] |= row[a] != 0 ? 1 : 0;
        }
    }
    const auto hasSolid = [&](int i, int j) {
        return i >= 0 && i < columns && j >= 0 && j < rows && m_cellSolid[grid.CellIndex(i, j)] != 0;
    };
    const auto sample = [&](int a, int b) -> std::int32_t {
        return a < 0 || a >= width || b < 0 || b >= height ? 0 : m_sample[static_cast<std::size_t>(b) * width + a];
    };

    // 2. Faces: open along each line from one cell centre to the next that crosses no solid sample.
    for (int j = 0; j < rows; ++j)
    {
        for (int i = 0; i <= columns; ++i)
        {
            if (!hasSolid(i - 1, j) && !hasSolid(i, j))
            {
                continue;
            }
            int open = 0;
            std::int32_t solid = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const int b = j * SUB + line;
                std::int32_t hit = 0;
                for (int a = i * SUB - SUB / 2; a < i * SUB + SUB / 2 && hit == 0; ++a)
                {
                    hit = sample(a, b);
                }
                open += hit == 0 ? 1 : 0;
                solid = solid == 0 ? hit : solid;
            }
            if (solid != 0)
            {
                const int f = grid.UIndex(i, j);
                grid.m_uOpen[f] = static_cast<float>(open) / static_cast<float>(SUB);
                const int body = shapes[solid - 1].body;
                grid.m_uBody[f] = body;
                grid.m_uSolid[f] = PointVelocity(bodies[body], grid.UFacePosition(i, j)).x;
            }
        }
    }
    for (int j = 0; j <= rows; ++j)
    {
        for (int i = 0; i < columns; ++i)
        {
            if (!hasSolid(i, j - 1) && !hasSolid(i, j))
            {
                continue;
            }
            int open = 0;
            std::int32_t solid = 0;
            for (int line = 0; line < SUB; ++line)
            {
                const int a = i * SUB + line;
                std::int32_t hit = 0;
                for (int b = j * SUB - SUB / 2; b < j * SUB + SUB / 2 && hit == 0; ++b)
                {
                    hit = sample(a, b);
                }
                open += hit == 0 ? 1 : 0;
                solid = solid == 0 ? hit : solid;
            }
            if (solid != 0)
            {
                const int f = grid.VIndex(i, j);
                grid.m_vOpen[f] = static_cast<float>(open) / static_cast<float>(SUB);
                const int body = shapes[solid - 1].body;
                grid.m_vBody[f] = body;
                grid.m_vSolid[f] = PointVelocity(bodies[body], grid.VFacePosition(i, j)).y;
            }
        }
    }

    // 3. A cell mostly inside solids holds no fluid, whatever particles are still being pushed out of it, and its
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
            if (!hasSolid(i, j))
            {
                continue;
            }
            int inside = 0;
            std::int32_t solid = 0;
            for (int b = j * SUB; b < (j + 1) * SUB; ++b)
            {
                for (int a = i * SUB; a < (i + 1) * SUB; ++a)
                {
                    const std::int32_t hit = m_sample[static_cast<std::size_t>(b) * width + a];
                    inside += hit != 0 ? 1 : 0;
                    solid = solid == 0 ? hit : solid;
                }
            }
            const int c = grid.CellIndex(i, j);
            grid.m_cellOpen[c] = 1.0f - static_cast<float>(inside) / static_cast<float>(SUB * SUB);
            if (2 * inside < SUB * SUB)
            {
                continue;
            }
            grid.m_fluid[c] = 0;
            const int body = shapes[solid - 1].body;
            const glm::vec2 centre = grid.Origin() + grid.CellSize() * glm::vec2(i + 0.5f, j + 0.5f);
            const glm::vec2 velocity = PointVelocity(bodies[body], centre);
            close(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i, j), body, velocity.x);
            close(grid.m_uOpen, grid.m_uSolid, grid.m_uBody, grid.UIndex(i + 1, j), body, velocity.x);
            close(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j), body, velocity.y);
            close(grid.m_vOpen, grid.m_vSolid, grid.m_vBody, grid.VIndex(i, j + 1), body, velocity.y);
        }
    }
}

void FluidGridSolids::PushBodies(const FluidPressureGrid& grid, FluidColliderSet& colliders, float dt)
{
    std::vector<FluidBody>& bodies = colliders.Bodies();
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
        FluidBody& b = bodies[body];
        if (b.invMass <= 0.0f || force == glm::vec2(0.0f))
        {
            return;
        }
        b.velocity += force * (b.invMass * dt);
        b.angularVelocity += b.invInertia * Cross(at - b.centre, force) * dt;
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
}

} // namespace platform
