/*
 * Computes on 2D outlines given as ordered points, with the last point joined to the first. ClipY
 * and Offset write into a caller's vector, which must not be the storage behind `points`, while
 * Translate and Scale change the points in place. No state is kept between calls.
 */
#include "PolygonOps.h"

#include <algorithm>

#include <cmath>

namespace platform
{
Vector2 PolygonOps::Centroid(std::span<const Vector2> points)
{
    // This is the mean of the corners, not the centre of the area; an empty outline gives the
    // origin.
    Vector2 c(0.0f);
    if (points.empty())
        return c;
    for (Vector2 p : points)
        c += p;
    return c / static_cast<float>(points.size());
}

void PolygonOps::Bounds(std::span<const Vector2> points, Vector2& min, Vector2& max)
{
    // An empty outline leaves these values, a box whose minimum exceeds its maximum.
    min = Vector2(1e30f);
    max = Vector2(-1e30f);
    for (Vector2 p : points)
    {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

void PolygonOps::ClipY(std::span<const Vector2> points, float cut, bool keepAbove, std::vector<Vector2>& out)
{
    out.clear();
    size_t n = points.size();
    auto inside = [&](Vector2 p) { return keepAbove ? p.y <= cut : p.y >= cut; };
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 a = points[i];
        Vector2 b = points[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia)
            out.push_back(a);
        // The edge crosses the cut, so its ends differ in y and the division is sound. From y = 2
        // to y = 10 with a cut at 4, t is 0.25.
        if (ia != ib)
        {
            float t = (cut - a.y) / (b.y - a.y);
            out.push_back(a + (b - a) * t);
        }
    }
}

void PolygonOps::Offset(std::span<const Vector2> points, float distance, std::vector<Vector2>& out)
{
    size_t n = points.size();
    out.resize(n);
    if (n < 3)
    {
        std::copy(points.begin(), points.end(), out.begin());
        return;
    }
    Vector2 centroid = Centroid(points);
    auto edgeNormal = [&](size_t i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        Vector2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        Vector2 normal = len > 1e-6f ? Vector2(-d.y, d.x) / len : Vector2(0.0f);
        // Pointing normals away from the centroid makes either winding order work, but relies on
        // the outline being convex.
        if (glm::dot(normal, (a + b) * 0.5f - centroid) < 0.0f)
            normal = -normal;
        return normal;
    };
    Vector2 previous = edgeNormal(n - 1);
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 next = edgeNormal(i);
        Vector2 sum = previous + next;
        float len = std::sqrt(sum.x * sum.x + sum.y * sum.y);
        Vector2 vn = len > 1e-6f ? sum / len : next;
        // The corner moves along the averaged normal, further the sharper it is. At a square
        // corner the dot product is 0.707, so a distance of 10 moves it 14.1, which is 10 along
        // each axis. The floor of 0.35 limits spikes to about 2.9 times the distance.
        float miter = std::max(glm::dot(vn, next), 0.35f);
        out[i] = points[i] + vn * (distance / miter);
        previous = next;
    }
    // An inset larger than the shape collapses it to its centroid rather than turning it inside out.
    if (distance < 0.0f)
        for (size_t i = 0; i < n; ++i)
            if (glm::dot(out[i] - centroid, points[i] - centroid) < 0.0f)
                out[i] = centroid;
}

void PolygonOps::Translate(std::vector<Vector2>& points, Vector2 delta)
{
    for (Vector2& p : points)
        p += delta;
}

void PolygonOps::Scale(std::vector<Vector2>& points, Vector2 pivot, float factor)
{
    for (Vector2& p : points)
        p = pivot + (p - pivot) * factor;
}
} // namespace platform
