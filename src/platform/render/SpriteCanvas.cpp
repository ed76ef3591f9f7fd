/*
 * Paints the simple parts that icons are built from, taking grid units and handing pixels to the
 * painter. Each call paints at once, so later parts cover earlier ones. At scales positions and L
 * scales lengths; a value that skips them would not follow the icon's size.
 */
#include "SpriteCanvas.h"

#include "ShapeOutline.h"

#include <cmath>
#include <vector>

namespace platform
{
namespace
{
// Corner and arc segments: enough that an icon painted at a few hundred pixels shows no facets.
constexpr int CORNER_SEGMENTS = 6;
constexpr int ARC_SEGMENTS = 24;
// A light soft edge on the small parts (caps, star halves), so they meet their neighbours without a seam.
constexpr float SMALL_PART_FEATHER = 0.8f;
constexpr int STAR_POINTS = 5;
} // namespace

void SpriteCanvas::Box(float cx, float cy, float w, float h, float radius, const Color& c)
{
    std::vector<Vector2> pts;
    ShapeOutline::RoundedBox(At(cx, cy), {L(w), L(h)}, L(radius), CORNER_SEGMENTS, pts);
    p.FillConvex(pts, c, 1.0f);
}

void SpriteCanvas::Line(float x0, float y0, float x1, float y1, float width, const Color& c)
{
    p.Line(At(x0, y0), At(x1, y1), L(width), c, true);
}

void SpriteCanvas::Arc(float cx, float cy, float r, float fromDeg, float toDeg, float width, const Color& c)
{
    std::vector<Vector2> pts;
    // Both ends are included, so there are 25 points: an arc from 0 to 180 degrees steps by 7.5.
    for (int i = 0; i <= ARC_SEGMENTS; ++i)
    {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / ARC_SEGMENTS) * math::DEG2RAD;
        pts.push_back(At(cx + std::cos(a) * r, cy + std::sin(a) * r));
    }
    p.Polyline(pts, L(width), c, false);
    // The line itself ends flat; a disc of half its width at each end rounds it off.
    p.FillCircle(pts.front(), L(width) * 0.5f, c, SMALL_PART_FEATHER);
    p.FillCircle(pts.back(), L(width) * 0.5f, c, SMALL_PART_FEATHER);
}

void SpriteCanvas::Poly(std::initializer_list<Vector2> grid, const Color& c)
{
    std::vector<Vector2> pts;
    for (Vector2 g : grid)
        pts.push_back(At(g.x, g.y));
    // The corners must form a convex outline, since they are filled as one piece.
    p.FillConvex(pts, c, 1.0f);
}

void SpriteCanvas::Star(float cx, float cy, float outer, float inner, const Color& color)
{
    for (int k = 0; k < STAR_POINTS; ++k)
    {
        // Starts at -90 degrees, which is up because y runs down, and steps by 72. The inner
        // corners lie 36 degrees to either side, so neighbouring points share one.
        float a = -math::PI * 0.5f + static_cast<float>(k) * 2.0f * math::PI / STAR_POINTS;
        float b0 = a - math::PI / STAR_POINTS, b1 = a + math::PI / STAR_POINTS;
        Vector2 centre = At(cx, cy);
        Vector2 tip = centre + Vector2(std::cos(a), std::sin(a)) * L(outer);
        Vector2 i0 = centre + Vector2(std::cos(b0), std::sin(b0)) * L(inner);
        Vector2 i1 = centre + Vector2(std::cos(b1), std::sin(b1)) * L(inner);
        // A star is not convex, so each point is filled as two triangles that meet along the line
        // from centre to tip.
        const Vector2 left[3] = {centre, i0, tip};
        const Vector2 right[3] = {centre, tip, i1};
        p.FillConvex(left, color, SMALL_PART_FEATHER);
        p.FillConvex(right, color, SMALL_PART_FEATHER);
    }
}
} // namespace platform
