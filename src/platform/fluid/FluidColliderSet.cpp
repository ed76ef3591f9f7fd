/*
 * Holds the bodies and shapes the fluid meets during a step, and answers how far a point lies from
 * a shape. The caller clears the set, adds a body, then adds shapes under the index it got back.
 * Each shape is stored in world coordinates and completed with its bounds and reach. The distance
 * queries are static and read only the collider passed in, so they need no access to the set.
 */
#include "FluidColliderSet.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include <cassert>
#include <cmath>

namespace platform
{

namespace
{

// Closest point to p on the segment a-b.
glm::vec2 ClosestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A segment whose ends coincide has no direction, and the division below would be by zero.
    if (lengthSquared <= 0.0f)
    {
        return a;
    }
    // Clamping keeps the result between the ends. For a=(0,0), b=(4,0), p=(6,3) the ratio is
    // 24/16=1.5, which becomes 1 and yields b.
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + t * ab;
}

// Unit vector from q to p, or the fallback when they coincide.
glm::vec2 DirectionOr(glm::vec2 p, glm::vec2 q, glm::vec2 fallback, float& length)
{
    const glm::vec2 d = p - q;
    length = std::sqrt(glm::dot(d, d));
    // Dividing by such a tiny length would give a meaningless direction, so the points count as
    // coincident and the caller's fallback is used.
    if (length <= 1e-12f)
    {
        length = 0.0f;
        return fallback;
    }
    return d / length;
}

} // namespace

void FluidColliderSet::Clear()
{
    m_bodies.clear();
    m_colliders.clear();
}

// The returned index is what the Add functions expect as body. It stays valid until Clear, since
// bodies are only appended.
int FluidColliderSet::AddBody(const FluidBody& body)
{
    m_bodies.push_back(body);
    return static_cast<int>(m_bodies.size()) - 1;
}

// The reference points into a vector and is good only until the next collider is added, so callers
// fill it in and finish it at once.
FluidCollider& FluidColliderSet::NewCollider(int body, const FluidSurface& surface, FluidShapeType type)
{
    FluidCollider& c = m_colliders.emplace_back();
    c.type = type;
    c.body = body;
    c.id = surface.id;
    c.sensor = surface.sensor;
    // Sensor wins over soft, so a collider never carries both flags.
    c.soft = surface.soft && !surface.sensor;
    c.friction = surface.friction;
    return c;
}

void FluidColliderSet::AddCircle(int body, const FluidSurface& surface, glm::vec2 centre, float radius)
{
    FluidCollider& c = NewCollider(body, surface, FluidShapeType::Circle);
    c.radius = radius;
    c.vertexCount = 1;
    c.vertices[0] = centre;
    FinishCollider(c);
}

void FluidColliderSet::AddPolygon(int body, const FluidSurface& surface, const glm::vec2* vertices, int count,
                                  float radius)
{
    assert(count >= 3 && count <= FluidCollider::MAX_VERTICES);
    FluidCollider& c = NewCollider(body, surface, FluidShapeType::Polygon);
    c.radius = radius;
    c.vertexCount = count;
    for (int i = 0; i < count; ++i)
    {
        c.vertices[i] = vertices[i];
        const glm::vec2 edge = vertices[(i + 1) % count] - vertices[i];
        const float length = std::sqrt(glm::dot(edge, edge));
        // Turning an edge clockwise by a quarter gives the outward side only for counter-clockwise
        // vertices: the bottom edge (2,0) gets (0,-1). A zero-length edge gets an arbitrary unit
        // normal instead of a division by zero.
        c.normals[i] = length > 0.0f ? glm::vec2(edge.y, -edge.x) / length : glm::vec2(0.0f, 1.0f);
    }
    FinishCollider(c);
}

void FluidColliderSet::AddSegment(int body, const FluidSurface& surface, glm::vec2 a, glm::vec2 b, float radius)
{
    FluidCollider& c = NewCollider(body, surface, FluidShapeType::Segment);
    c.radius = radius;
    c.vertexCount = 2;
    c.vertices[0] = a;
    c.vertices[1] = b;
    const glm::vec2 edge = b - a;
    const float length = std::sqrt(glm::dot(edge, edge));
    c.normals[0] = length > 0.0f ? glm::vec2(edge.y, -edge.x) / length : glm::vec2(0.0f, 1.0f);
    FinishCollider(c);
}

// Must run last, once vertices, radius and body are set, because bounds and reach derive from
// them. Reach is measured from the body's centre: a circle of radius 0.5 centred 3 away has reach
// 3.5.
void FluidColliderSet::FinishCollider(FluidCollider& c)
{
    glm::vec2 lower = c.vertices[0];
    glm::vec2 upper = c.vertices[0];
    for (int i = 1; i < c.vertexCount; ++i)
    {
        lower = glm::min(lower, c.vertices[i]);
        upper = glm::max(upper, c.vertices[i]);
    }
    c.lower = lower - glm::vec2(c.radius);
    c.upper = upper + glm::vec2(c.radius);
    assert(c.body >= 0 && c.body < static_cast<int>(m_bodies.size()));
    const glm::vec2 centre = m_bodies[c.body].centre;
    float reach = 0.0f;
    for (int i = 0; i < c.vertexCount; ++i)
    {
        reach = std::max(reach, glm::length(c.vertices[i] - centre));
    }
    c.reach = reach + c.radius;
}

float FluidColliderSet::Separation(const FluidCollider& c, glm::vec2 p)
{
    switch (c.type)
    {
    case FluidShapeType::Circle:
        return glm::length(p - c.vertices[0]) - c.radius;
    case FluidShapeType::Segment:
        return glm::length(p - ClosestOnSegment(c.vertices[0], c.vertices[1], p)) - c.radius;
    case FluidShapeType::Polygon: {
        // The largest face distance is taken. For the square from (0,0) to (1,1) with no radius,
        // p=(4,5) gives max(3,4)=4, although the corner is 5 away.
        float separation = glm::dot(c.normals[0], p - c.vertices[0]);
        for (int i = 1; i < c.vertexCount; ++i)
        {
            separation = std::max(separation, glm::dot(c.normals[i], p - c.vertices[i]));
        }
        return separation - c.radius;
    }
    }
    return 0.0f;
}

float FluidColliderSet::Distance(const FluidCollider& c, glm::vec2 p, glm::vec2& normal)
{
    float length = 0.0f;
    switch (c.type)
    {
    case FluidShapeType::Circle:
        normal = DirectionOr(p, c.vertices[0], glm::vec2(0.0f, 1.0f), length);
        return length - c.radius;
    case FluidShapeType::Segment: {
        const glm::vec2 q = ClosestOnSegment(c.vertices[0], c.vertices[1], p);
        // Used when p lies on the segment itself and offers no direction; the normal then still is
        // a unit vector on one of the two sides.
        const glm::vec2 side = glm::dot(p - c.vertices[0], c.normals[0]) >= 0.0f ? c.normals[0] : -c.normals[0];
        normal = DirectionOr(p, q, side, length);
        return length - c.radius;
    }
    case FluidShapeType::Polygon: {
        // The face of greatest separation decides inside; outside, the nearest edge point does.
        int best = 0;
        float separation = glm::dot(c.normals[0], p - c.vertices[0]);
        for (int i = 1; i < c.vertexCount; ++i)
        {
            const float s = glm::dot(c.normals[i], p - c.vertices[i]);
            if (s > separation)
            {
                separation = s;
                best = i;
            }
        }
        // Inside, the values are negative and the greatest belongs to the closest face, the
        // shortest way out. In the unit square, p=(0.9,0.5) gives -0.1 and the normal (1,0).
        if (separation <= 0.0f)
        {
            normal = c.normals[best];
            return separation - c.radius;
        }
        // Outside: when p faces that edge squarely, no other point of the convex outline is nearer.
        const glm::vec2 a = c.vertices[best];
        const glm::vec2 edge = c.vertices[(best + 1) % c.vertexCount] - a;
        const float along = glm::dot(p - a, edge);
        // Comparing the unnormalised projection with the squared edge length tests whether p
        // projects between the edge's ends, without a division.
        if (along >= 0.0f && along <= glm::dot(edge, edge))
        {
            normal = c.normals[best];
            return separation - c.radius;
        }
        // Here p lies beyond the end of its best face, so every edge is searched. For p=(4,5) and
        // the unit square the nearest point is (1,1), giving length 5 and normal (0.6,0.8), so the
        // normal turns smoothly around the corner.
        float nearestSquared = 0.0f;
        glm::vec2 nearest{};
        for (int i = 0; i < c.vertexCount; ++i)
        {
            const glm::vec2 q = ClosestOnSegment(c.vertices[i], c.vertices[(i + 1) % c.vertexCount], p);
            const glm::vec2 d = p - q;
            const float distanceSquared = glm::dot(d, d);
            if (i == 0 || distanceSquared < nearestSquared)
            {
                nearestSquared = distanceSquared;
                nearest = q;
            }
        }
        normal = DirectionOr(p, nearest, c.normals[best], length);
        return length - c.radius;
    }
    }
    normal = glm::vec2(0.0f, 1.0f);
    return 0.0f;
}

} // namespace platform
