/*
 * Builds convex pieces and measures how deep two of them overlap. A piece is a core of corners (a
 * point, a segment or a hull) plus a radius, and the factories fill in both. Penetration first
 * asks Box2D for the distance between the cores and adds the radii itself. Only when the cores
 * themselves overlap does it project both onto their edge normals to find the shortest way out.
 */
#include "ConvexPiece.h"

#include "PolygonMath.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <limits>

namespace platform
{
namespace
{
// Box2D welds corners closer than this; outlines are cleaned the same way before they reach it.
constexpr float WELD_DISTANCE = 0.5f * b2_linearSlop;

// The proxy keeps a pointer into `storage` instead of copying the corners, so `storage` must
// outlive it. Its radius is zero because Penetration adds the radii itself.
b2DistanceProxy CoreProxy(const ConvexPiece& piece, std::array<b2Vec2, ConvexPiece::MAX_VERTICES>& storage)
{
    for (int i = 0; i < piece.count; ++i)
        storage[static_cast<size_t>(i)] = {piece.vertices[static_cast<size_t>(i)].x,
                                           piece.vertices[static_cast<size_t>(i)].y};
    b2DistanceProxy proxy;
    proxy.Set(storage.data(), piece.count, 0.0f);
    return proxy;
}

// Width of a convex hull: the least, over its edges, of the farthest corner from that edge's line.
float HullWidth(const std::vector<Vector2>& hull)
{
    // For a 4 by 1 rectangle the long edges give 1 and the short ones 4, so the width is 1. An
    // empty hull would return the largest float.
    float width = std::numeric_limits<float>::max();
    const size_t n = hull.size();
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 edge = hull[(i + 1) % n] - hull[i];
        float len = glm::length(edge);
        // A zero-length edge has no line to measure from, and dividing by its length would spoil
        // the result.
        if (len <= 0.0f)
            continue;
        float farthest = 0.0f;
        for (const Vector2& p : hull)
        {
            Vector2 d = p - hull[i];
            farthest = std::max(farthest, std::abs(edge.x * d.y - edge.y * d.x) / len);
        }
        width = std::min(width, farthest);
    }
    return width;
}
} // namespace

ConvexPiece ConvexPiece::Circle(const Vector2& center, float radius)
{
    ConvexPiece piece;
    piece.vertices[0] = center;
    piece.count = 1;
    piece.radius = radius;
    return piece;
}

ConvexPiece ConvexPiece::Capsule(const Vector2& a, const Vector2& b, float radius)
{
    // Ends this close become one circle at their midpoint, so a two-corner piece made here has a
    // usable direction; FixtureMath::AppendShapes normalizes b - a and relies on that.
    if (glm::length(b - a) <= WELD_DISTANCE)
        return Circle((a + b) * 0.5f, radius);
    ConvexPiece piece;
    piece.vertices[0] = a;
    piece.vertices[1] = b;
    piece.count = 2;
    piece.radius = radius;
    return piece;
}

bool ConvexPiece::FromPoints(const std::vector<Vector2>& points, ConvexPiece& out)
{
    std::vector<Vector2> hull = PolygonMath::ConvexHull(points, WELD_DISTANCE);
    if (hull.size() >= 3 && HullWidth(hull) < MIN_THICKNESS)
        hull.resize(2); // flat: widen around its longest extent below
    if (hull.size() < 3)
    {
        // The two points farthest apart give the outline's direction.
        Vector2 a{}, b{};
        // Starting below zero lets the first pair win even at distance 0. With fewer than two
        // points it stays -1, and the check below returns false with `out` untouched.
        float best = -1.0f;
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                if (float d = glm::length(points[j] - points[i]); d > best)
                {
                    best = d;
                    a = points[i];
                    b = points[j];
                }
        if (best < MIN_THICKNESS)
            return false;
        Vector2 along = (b - a) / best;
        // Half the thickness goes to each side: (0,0) and (4,0) give across = (0, 0.005) and a 4
        // by 0.01 rectangle, its corners listed counter-clockwise.
        Vector2 across(-along.y * MIN_THICKNESS * 0.5f, along.x * MIN_THICKNESS * 0.5f);
        hull = {a - across, b - across, b + across, a + across};
    }
    // The copy below writes one slot per hull corner, so the hull must fit the fixed array first.
    PolygonMath::Reduce(hull, MAX_VERTICES);
    out = ConvexPiece{};
    out.count = static_cast<int>(hull.size());
    for (size_t i = 0; i < hull.size(); ++i)
        out.vertices[i] = hull[i];
    return true;
}

// Lower corner of the bounding box, radius included: a circle at (3, 2) with radius 1 gives (2,
// 1).
Vector2 ConvexPiece::Min() const
{
    Vector2 lo = vertices[0];
    for (int i = 1; i < count; ++i)
        lo = glm::min(lo, vertices[static_cast<size_t>(i)]);
    return lo - Vector2(radius);
}

Vector2 ConvexPiece::Max() const
{
    Vector2 hi = vertices[0];
    for (int i = 1; i < count; ++i)
        hi = glm::max(hi, vertices[static_cast<size_t>(i)]);
    return hi + Vector2(radius);
}

bool ConvexPiece::Penetration(const ConvexPiece& other, Vector2& direction, float& distance) const
{
    if (count == 0 || other.count == 0)
        return false;
    std::array<b2Vec2, MAX_VERTICES> storageA{}, storageB{};
    b2DistanceInput input;
    input.proxyA = CoreProxy(*this, storageA);
    input.proxyB = CoreProxy(other, storageB);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    // Leaves the distance between bare cores, so the radii are counted once, below.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const float radii = radius + other.radius;
    // Also guards the division by the distance that yields the unit direction.
    if (output.distance > 1e-6f)
    {
        if (output.distance >= radii)
            return false;
        // Points from the other piece towards this one. Two circles of radius 1 with centres 1.5
        // apart overlap by 2 - 1.5 = 0.5 along it.
        b2Vec2 away = output.pointA - output.pointB;
        direction = Vector2(away.x, away.y) / output.distance;
        distance = radii - output.distance;
        return true;
    }
    // The cores overlap: the shortest way out lies along one of their edge normals.
    auto project = [](const ConvexPiece& piece, const Vector2& axis, float& lo, float& hi) {
        lo = hi = glm::dot(piece.vertices[0], axis);
        for (int i = 1; i < piece.count; ++i)
        {
            float d = glm::dot(piece.vertices[static_cast<size_t>(i)], axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    };
    bool found = false;
    auto tryAxis = [&](const Vector2& axis) {
        float loA, hiA, loB, hiB;
        project(*this, axis, loA, hiA);
        project(other, axis, loB, hiB);
        // Moves this piece until its low end passes the other's high end. With this on 0..2, the
        // other on 1..5 and no radii, forward is 5 and backward 1, so -axis with distance 1 wins.
        float forward = hiB - loA + radii; // moving this piece along +axis
        float backward = hiA - loB + radii;
        if (!found || forward < distance)
        {
            direction = axis;
            distance = forward;
            found = true;
        }
        if (backward < distance)
        {
            direction = -axis;
            distance = backward;
        }
    };
    for (const ConvexPiece* piece : {this, &other})
    {
        if (piece->count < 2)
            continue;
        // A segment has one edge; going round to the start would only try the same line again.
        const int edges = piece->count == 2 ? 1 : piece->count;
        for (int i = 0; i < edges; ++i)
        {
            Vector2 edge =
                piece->vertices[static_cast<size_t>((i + 1) % piece->count)] - piece->vertices[static_cast<size_t>(i)];
            float len = glm::length(edge);
            if (len > 0.0f)
                tryAxis(Vector2(edge.y, -edge.x) / len);
        }
    }
    if (!found)
    {
        // Two circles on the same centre: any way out is as short as another.
        direction = Vector2(0.0f, 1.0f);
        distance = radii;
    }
    // Cores that merely touch, with no radii, need no move and count as not overlapping. Both
    // outputs may have been written even so.
    return distance > 0.0f;
}
} // namespace platform
