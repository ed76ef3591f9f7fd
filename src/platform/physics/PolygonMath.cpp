/*
 * Turns a drawn outline into pieces a physics solver can take by measuring, cleaning, testing and
 * cutting lists of corners. Much of it rests on the sign of one cross product, positive for a left
 * turn, so outlines are put in counter-clockwise order where that sign matters. The longest path
 * is Decompose: it cleans the outline, refuses one that is flat or crosses itself, cuts the rest
 * into triangles and merges those into larger convex pieces. Reduce alone changes its argument,
 * and no state is kept between calls. An empty result from Decompose means the outline could not
 * be cut, so the caller needs a fallback.
 */
#include "PolygonMath.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Points closer than this (world units) are one corner; a side shorter than this still measures a corner's bend.
constexpr float WELD_DISTANCE = 1e-6f;
// An outline enclosing less than this (square world units) encloses nothing.
constexpr float MIN_AREA = 1e-12f;
// One loop round a convex outline turns by a full circle; float corners leave a little over or under.
constexpr double FULL_TURN = 2.0 * 3.14159265358979323846;
constexpr double TURNING_TOLERANCE = 1e-3;

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, negative
// when it turns right, zero when the three lie on a line. For o (0,0), a (2,0), b (2,1) it gives 2
// * 1 - 0 * 2 = 2.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Proper or touching intersection of segments ab and cd.
bool SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d)
{
    // Asks just whether q lies in the box spanned by p and r. That settles the matter because the
    // three points are known to be collinear when it is called.
    auto onSegment = [](const Vector2& p, const Vector2& q, const Vector2& r) {
        return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.y, r.y) <= q.y &&
               q.y <= std::max(p.y, r.y);
    };
    // Each value tells on which side of one segment an end of the other lies. Opposite signs in
    // both pairs mean a proper crossing; an exact zero puts an end on the other segment's line,
    // and the box test then decides whether it touches the segment.
    float d1 = Cross(c, d, a);
    float d2 = Cross(c, d, b);
    float d3 = Cross(a, b, c);
    float d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    if (d1 == 0 && onSegment(c, a, d))
        return true;
    if (d2 == 0 && onSegment(c, b, d))
        return true;
    if (d3 == 0 && onSegment(a, c, b))
        return true;
    if (d4 == 0 && onSegment(a, d, b))
        return true;
    return false;
}

// Expects a counter-clockwise triangle. The border counts as inside, so ear clipping also refuses
// an ear that another corner merely touches.
bool PointInTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// A zero passes, so corners in the middle of a straight side are accepted. It looks at single
// turns, so an outline that loops twice passes too; IsConvex adds the test for that.
bool IsConvexCcw(const std::vector<Vector2>& pts)
{
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < 0.0f)
            return false;
    return true;
}
} // namespace

// Shoelace sum, taken in double because the large products of an outline far from the origin
// nearly cancel. The square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, halved to 1; in
// reverse order it gives -1.
float PolygonMath::SignedArea(const Polygon& polygon)
{
    double twice = 0.0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

// The result can have fewer than three corners, or none for empty input, so check its size before
// using it as an outline.
PolygonMath::Polygon PolygonMath::Clean(const Polygon& polygon, float weldDistance)
{
    Polygon out;
    const float weld2 = weldDistance * weldDistance;
    for (const Vector2& p : polygon)
    {
        if (!out.empty())
        {
            // Compared with the last point kept, not the last one read, so a row of tiny steps
            // still yields a corner once it has moved far enough.
            Vector2 d = p - out.back();
            if (glm::dot(d, d) <= weld2)
                continue;
        }
        out.push_back(p);
    }
    // The outline closes on itself, so points at the end that repeat the first one go as well.
    while (out.size() > 1)
    {
        Vector2 d = out.front() - out.back();
        if (glm::dot(d, d) > weld2)
            break;
        out.pop_back();
    }
    // Collinear corners add nothing and confuse the convexity tests.
    bool removed = true;
    while (removed && out.size() >= 3)
    {
        removed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i)
        {
            const Vector2& prev = out[(i + out.size() - 1) % out.size()];
            const Vector2& next = out[(i + 1) % out.size()];
            float len = glm::length(next - prev);
            // Cross equals the distance from prev to next times the corner's distance from that
            // line, so a corner goes when it lies within half of weldDistance of the line. With
            // len 2 and weldDistance 1e-6 the limit is 1e-6, a distance of 5e-7. The lower bound
            // on len still gives a usable limit when prev and next coincide, as at a spike.
            if (std::abs(Cross(prev, out[i], next)) <= weldDistance * std::max(len, WELD_DISTANCE) * 0.5f)
            {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                // The erase shifts the indices and gives both neighbours a new partner, so the
                // scan starts again.
                break;
            }
        }
    }
    return out;
}

// Tests the pairs of sides that share no corner, so the cost grows with the square of the corner
// count and a triangle passes at once. Pass the outline through Clean first, which removes spikes
// where neighbouring sides fold back on each other.
bool PolygonMath::IsSimple(const Polygon& polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t j = i + 1; j < n; ++j)
        {
            // Neighbouring edges share a corner by construction.
            if (j == i + 1 || (i == 0 && j == n - 1))
                continue;
            if (SegmentsIntersect(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return false;
        }
    }
    return true;
}

bool PolygonMath::IsConvex(const Polygon& polygon)
{
    Polygon pts = Clean(polygon, WELD_DISTANCE);
    if (pts.size() < 3 || std::abs(SignedArea(pts)) <= MIN_AREA)
        return false;
    if (SignedArea(pts) < 0.0f)
        std::reverse(pts.begin(), pts.end());
    // Turning the same way at every corner is not enough: a star turns one way too, so also require one loop.
    if (!IsConvexCcw(pts))
        return false;
    // atan2 of cross and dot product gives the signed angle turned at a corner. A square adds four
    // quarter turns, one circle; a five-pointed star adds five turns of 144 degrees, two circles,
    // and is refused.
    double turning = 0.0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 a = pts[(i + 1) % n] - pts[i];
        Vector2 b = pts[(i + 2) % n] - pts[(i + 1) % n];
        turning += std::atan2(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x,
                              static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y);
    }
    return std::abs(turning - FULL_TURN) < TURNING_TOLERANCE;
}

// The points may come in any order. Fewer than three distinct points are returned as they are, and
// points on one line shrink to its two ends, so callers must check for three corners.
PolygonMath::Polygon PolygonMath::ConvexHull(const Polygon& points, float weldDistance)
{
    Polygon sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    Polygon unique;
    const float weld2 = weldDistance * weldDistance;
    for (const Vector2& p : sorted)
    {
        // Checked against all kept points because near-equal points need not be neighbours after
        // sorting: (0,0) and (1e-7,0) have (0,5) between them.
        bool repeated = false;
        for (const Vector2& q : unique)
        {
            Vector2 d = p - q;
            if (glm::dot(d, d) <= weld2)
            {
                repeated = true;
                break;
            }
        }
        if (!repeated)
            unique.push_back(p);
    }
    if (unique.size() < 3)
        return unique;
    // Andrew's monotone chain; collinear points are dropped.
    Polygon hull(unique.size() * 2);
    size_t k = 0;
    for (const Vector2& p : unique)
    {
        // hull serves as a stack of height k. A last point that makes no left turn towards p
        // cannot be a corner of the hull and is popped.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    // The way back starts at the last point but one, since the last already ends the lower chain.
    // The bound lower keeps the pops from eating into that chain.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;)
    {
        const Vector2& p = unique[i];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    // The way back ends on the starting point, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

void PolygonMath::Reduce(Polygon& convex, size_t maxVertices)
{
    while (convex.size() > maxVertices && convex.size() > 3)
    {
        const size_t n = convex.size();
        size_t best = 0;
        float bestArea = 0.0f;
        // Measured anew in each round, because removing a corner changes the triangles of both its
        // neighbours.
        for (size_t i = 0; i < n; ++i)
        {
            float area = std::abs(Cross(convex[(i + n - 1) % n], convex[i], convex[(i + 1) % n]));
            if (i == 0 || area < bestArea)
            {
                best = i;
                bestArea = area;
            }
        }
        convex.erase(convex.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

std::vector<PolygonMath::Polygon> PolygonMath::SplitConvex(const Polygon& convex, size_t maxVertices)
{
    std::vector<Polygon> pieces;
    if (convex.size() <= maxVertices)
    {
        pieces.push_back(convex);
        return pieces;
    }
    // Fans around the first corner; neighbouring fans share an edge.
    const size_t stride = maxVertices - 2;
    // maxVertices must be at least 3, since a limit of 2 makes the stride 0. With 10 corners and a
    // limit of 8 the stride is 6: the first piece takes corner 0 and 1 to 7, the second takes 0
    // and 7 to 9.
    for (size_t start = 1; start + 1 < convex.size(); start += stride)
    {
        Polygon piece{convex[0]};
        for (size_t i = start; i < convex.size() && i <= start + stride; ++i)
            piece.push_back(convex[i]);
        if (piece.size() >= 3)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<PolygonMath::Polygon> PolygonMath::Decompose(const Polygon& polygon, size_t maxVertices)
{
    Polygon pts = Clean(polygon, WELD_DISTANCE);
    if (pts.size() < 3 || std::abs(SignedArea(pts)) <= MIN_AREA || !IsSimple(pts))
        return {};
    if (SignedArea(pts) < 0.0f)
        std::reverse(pts.begin(), pts.end());
    if (IsConvexCcw(pts))
        return SplitConvex(pts, maxVertices);

    // Ear clipping into triangles of corner indices.
    std::vector<size_t> remaining(pts.size());
    for (size_t i = 0; i < remaining.size(); ++i)
        remaining[i] = i;
    std::vector<std::vector<size_t>> pieces;
    while (remaining.size() > 3)
    {
        bool clipped = false;
        const size_t n = remaining.size();
        for (size_t i = 0; i < n; ++i)
        {
            size_t ia = remaining[(i + n - 1) % n];
            size_t ib = remaining[i];
            size_t ic = remaining[(i + 1) % n];
            // An ear needs a left turn here and no other remaining corner in its triangle;
            // otherwise the cut could run outside the outline.
            if (Cross(pts[ia], pts[ib], pts[ic]) <= 0.0f)
                continue;
            bool blocked = false;
            for (size_t other : remaining)
            {
                if (other == ia || other == ib || other == ic)
                    continue;
                if (PointInTriangle(pts[other], pts[ia], pts[ib], pts[ic]))
                {
                    blocked = true;
                    break;
                }
            }
            if (blocked)
                continue;
            pieces.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // Without an ear, remaining cannot shrink further, so the triangles found so far are
        // dropped. PolygonCollider then falls back to the convex hull.
        if (!clipped)
            return {};
    }
    // Each cut took one corner and gave one triangle, so n corners make n - 2 triangles with this
    // last one.
    pieces.push_back(remaining);

    // Merge neighbours across their shared edge while the union stays convex and small enough.
    auto asPoints = [&](const std::vector<size_t>& idx) {
        Polygon out;
        for (size_t i : idx)
            out.push_back(pts[i]);
        return out;
    };
    bool merged = true;
    // Each merge leaves one piece fewer, so this ends. The search restarts after a merge because
    // the joined piece may fit a neighbour that was refused before.
    while (merged)
    {
        merged = false;
        for (size_t p = 0; p < pieces.size() && !merged; ++p)
        {
            for (size_t q = p + 1; q < pieces.size() && !merged; ++q)
            {
                const auto& P = pieces[p];
                const auto& Q = pieces[q];
                for (size_t i = 0; i < P.size() && !merged; ++i)
                {
                    size_t a = P[i];
                    size_t b = P[(i + 1) % P.size()];
                    auto it = std::find(Q.begin(), Q.end(), b);
                    if (it == Q.end())
                        continue;
                    size_t j = static_cast<size_t>(it - Q.begin());
                    if (Q[(j + 1) % Q.size()] != a)
                        continue;
                    // P walks a->b, Q walks b->a; join P from b round to a, then Q strictly between a and b.
                    std::vector<size_t> joined;
                    // With P {0,1,2} and Q {0,2,3} the shared edge has a = 2 and b = 0: P gives 0,
                    // 1, 2, Q adds 3, and the union is {0,1,2,3}.
                    for (size_t k = 0; k < P.size(); ++k)
                        joined.push_back(P[(i + 1 + k) % P.size()]);
                    for (size_t k = 2; k < Q.size(); ++k)
                        joined.push_back(Q[(j + k) % Q.size()]);
                    if (joined.size() > maxVertices || !IsConvexCcw(asPoints(joined)))
                        continue;
                    pieces[p] = std::move(joined);
                    // q comes after p, so the erase leaves the joined piece in its place, and
                    // merged ends the loops before Q is read again.
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(q));
                    merged = true;
                }
            }
        }
    }
    std::vector<Polygon> out;
    for (const auto& piece : pieces)
        out.push_back(asPoints(piece));
    return out;
}
} // namespace platform
