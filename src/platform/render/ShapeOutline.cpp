/*
 * Builds the outlines of basic shapes as lists of points, replacing whatever the caller's list
 * held. The boxes join straight sides to corner arcs made by Arc, and a capsule is a rounded box
 * with the largest radius that fits. Circles and ellipses step once around the full angle instead.
 */
#include "ShapeOutline.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
void Arc(Vector2 center, float radius, float from, float to, int segments, std::vector<Vector2>& out)
{
    // Adds segments + 1 points, since both ends of the arc are included.
    for (int i = 0; i <= segments; ++i)
    {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
}
} // namespace

void ShapeOutline::RoundedBox(Vector2 center, Vector2 size, float cornerRadius, int cornerSegments,
                              std::vector<Vector2>& out)
{
    out.clear();
    Vector2 h = glm::abs(size) * 0.5f;
    // The radius is held to half the shorter side, so opposite arcs cannot cross: a 4 x 2 box gets
    // at most 1.
    float r = std::clamp(cornerRadius, 0.0f, std::min(h.x, h.y));
    // Plain corners also cover a segment count below 1, by which Arc would divide.
    if (r <= 1e-5f || cornerSegments < 1)
    {
        out = {center + Vector2(-h.x, -h.y), center + Vector2(h.x, -h.y), center + Vector2(h.x, h.y),
               center + Vector2(-h.x, h.y)};
        return;
    }
    const float q = math::PI * 0.5f;
    // Runs counterclockwise with y up, starting at the lower right corner. The sides are simply
    // the gaps between one arc's end and the next one's start; at the largest radius some of these
    // points coincide.
    Arc(center + Vector2(h.x - r, -h.y + r), r, -q, 0.0f, cornerSegments, out);
    Arc(center + Vector2(h.x - r, h.y - r), r, 0.0f, q, cornerSegments, out);
    Arc(center + Vector2(-h.x + r, h.y - r), r, q, 2.0f * q, cornerSegments, out);
    Arc(center + Vector2(-h.x + r, -h.y + r), r, 2.0f * q, 3.0f * q, cornerSegments, out);
}

void ShapeOutline::ArchedBox(Vector2 center, Vector2 size, float topRadius, int cornerSegments,
                             std::vector<Vector2>& out)
{
    out.clear();
    Vector2 h = glm::abs(size) * 0.5f;
    // Only the top is rounded, so the radius may use the full height: a 4 x 2 box allows 2, a half
    // circle standing on the bottom edge.
    float r = std::clamp(topRadius, 0.0f, std::min(h.x, h.y * 2.0f));
    out.push_back(center + Vector2(-h.x, -h.y));
    out.push_back(center + Vector2(h.x, -h.y));
    const float q = math::PI * 0.5f;
    if (r <= 1e-5f)
    {
        out.push_back(center + Vector2(h.x, h.y));
        out.push_back(center + Vector2(-h.x, h.y));
        return;
    }
    Arc(center + Vector2(h.x - r, h.y - r), r, 0.0f, q, cornerSegments, out);
    Arc(center + Vector2(-h.x + r, h.y - r), r, q, 2.0f * q, cornerSegments, out);
}

void ShapeOutline::Circle(Vector2 center, float radius, int segments, std::vector<Vector2>& out)
{
    out.clear();
    segments = std::max(segments, 6);
    // Stops before the full turn, so the first point is not repeated at the end.
    for (int i = 0; i < segments; ++i)
    {
        float a = 2.0f * math::PI * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
}

void ShapeOutline::Capsule(Vector2 center, Vector2 size, int segments, std::vector<Vector2>& out)
{
    Vector2 s = glm::abs(size);
    // `segments` counts a full circle, so each corner gets a quarter, but at least 3: 32 gives 8,
    // and 8 gives 3.
    RoundedBox(center, s, std::min(s.x, s.y) * 0.5f, std::max(segments / 4, 3), out);
}

void ShapeOutline::Ellipse(Vector2 center, Vector2 radii, float angleRadians, int segments, std::vector<Vector2>& out)
{
    out.clear();
    segments = std::max(segments, 6);
    float c = std::cos(angleRadians), s = std::sin(angleRadians);
    for (int i = 0; i < segments; ++i)
    {
        float a = 2.0f * math::PI * static_cast<float>(i) / static_cast<float>(segments);
        // Scaled first and turned afterwards, so the radii follow the ellipse's own axes: with
        // radii (3, 1) and a quarter turn, the first point (3, 0) lands at (0, 3) from the centre.
        Vector2 p(std::cos(a) * radii.x, std::sin(a) * radii.y);
        out.push_back(center + Vector2(p.x * c - p.y * s, p.x * s + p.y * c));
    }
}
} // namespace platform
