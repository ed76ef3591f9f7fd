/*
 * Keeps the registry of shape styles and holds the engine's own drawings. Draw looks up the
 * shape's style and runs its function, which builds an outline in node space, has it turned into
 * pixels and painted as a shaded body, then lays details over it. Variation comes from Hash on the
 * shape's seed, so a redraw gives the same picture. Point lists live in the numbered scratch
 * buffers of ShapeDrawing, and a slot must not be reused while its points are still needed.
 */
#include "ShapeStyles.h"

#include "NamedLooks.h"
#include "PolygonOps.h"
#include "ShapeOutline.h"
#include "ShapeParams.h"

#include <algorithm>

#include <cmath>
#include <utility>

namespace platform
{
using colors::Hex;
using colors::Shade;
using colors::WithAlpha;

namespace
{
// Masonry, in world units: rows about this high, bricks this long, joints this wide and kept this far in from the
// wall's edges; a wall thinner than NARROW_WALL is a pillar of stacked blocks with no upright joints, and no brick
// ends nearer a joint or the edge than MIN_BRICK_END.
constexpr float BRICK_ROW = 0.42f, BRICK_LENGTH = 0.85f, JOINT_WIDTH = 0.022f, MAX_JOINT_INSET = 0.08f;
constexpr float NARROW_WALL = 0.35f, MIN_BRICK_END = 0.2f, MIN_BRICK_FACE = 0.05f;
// Bricks vary in tone by up to this much either way, lighter ones a little less.
constexpr float BRICK_TONE_RANGE = 0.16f, LIGHT_TONE = 0.8f;
// A rock is a lumpy ring of corners, each reaching 84 to 100 % of its radius; a boxy rock's corners reach nearly
// all the way to its box, so it still fills its collider.
constexpr int ROCK_CORNERS = 9;
constexpr float CORNER_MIN_REACH = 0.84f, CORNER_REACH_RANGE = 0.16f;
// With a corner reach k of 0.84 to 1 this gives 0.984 to 1 of the way to the box's edge.
constexpr float BOX_MIN_REACH = 0.9f, BOX_REACH_RANGE = 0.1f;
// A row of spikes stands on a base this share of its height; each spike is this share of its height wide.
constexpr float SPIKE_BASE = 0.28f, SPIKE_WIDTH = 0.62f;

void DrawPlain(ShapeDrawing& d, const ShapeParams& s)
{
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeStyles::Outline(d, s, local);
    ShapeStyles::FillBody(d, local, ShapeStyles::BodyLookOf(d, s, s.FillColor(), true));
}

void DrawWall(ShapeDrawing& d, const ShapeParams& s)
{
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeStyles::Outline(d, s, local);
    Color fill = s.FillColor();
    ShapeStyles::FillBody(d, local, ShapeStyles::BodyLookOf(d, s, fill, true));
    // Bricks are laid out on a rectangle, so other outlines get the wall's colours without joints.
    if (s.m_shape != ShapeKind::BOX)
        return;

    // Masonry joints, engraved: a dark groove with a light lip under it.
    Vector2 h = ShapeStyles::HalfSize(s);
    // The second limit keeps thin walls from losing their whole face to the inset: a half side of
    // 0.1 gives 0.04, and the full 0.08 applies from 0.2 up.
    float inset = std::min(MAX_JOINT_INSET, std::min(h.x, h.y) * 0.4f);
    // The row count is rounded and the height then shared out evenly, so no cut row is left at the
    // top. A wall 3 high gives 7.14, so 7 rows of about 0.43.
    int rows = std::max(1, static_cast<int>(std::round(h.y * 2.0f / BRICK_ROW)));
    float rowHeight = h.y * 2.0f / static_cast<float>(rows);
    float groove = std::max(1.0f, d.WorldPx(JOINT_WIDTH));
    Color dark = WithAlpha(Shade(fill, -0.32f), 0.75f);
    Color lip = WithAlpha(Shade(fill, 0.22f), 0.45f);
    Vector2 o = s.m_offset;
    // One groove width down the node's own up axis, so the lip lies beside the groove. The lip is
    // painted first and the dark line stays on top where they touch.
    Vector2 lipShift = -d.UpPx() * groove;
    auto rowJoints = [&] {
        for (int r = 1; r < rows; ++r)
        {
            float y = -h.y + rowHeight * static_cast<float>(r);
            Vector2 a = d.Px(o + Vector2(-h.x + inset, y)), b = d.Px(o + Vector2(h.x - inset, y));
            d.P().Line(a + lipShift, b + lipShift, groove, lip);
            d.P().Line(a, b, groove, dark);
        }
    };
    if (h.x * 2.0f < NARROW_WALL)
    {
        rowJoints();
        return;
    }
    float brick = BRICK_LENGTH;
    for (int r = 0; r < rows; ++r)
    {
        // Half the inset is taken off at each end of the row, which keeps upright joints and brick
        // faces clear of the level joints.
        float y0 = -h.y + rowHeight * static_cast<float>(r) + inset * 0.5f;
        float y1 = y0 + rowHeight - inset;
        // The seed shifts the whole bond, and odd rows move half a brick further so that joints do
        // not line up between neighbouring rows.
        float phase = ShapeStyles::Hash(s.m_seed, 11) * brick + ((r % 2) ? brick * 0.5f : 0.0f);
        // After the wrap the first joint lies 0.2 to 1.05 from the left edge, so the first brick
        // is never shorter than MIN_BRICK_END.
        float first = -h.x + std::fmod(phase, brick) + MIN_BRICK_END;
        // Each brick takes its own tone, so a wall reads as laid stone rather than a painted block.
        float left = -h.x + inset;
        // Here x is the right end of the current brick and left the joint before it. The loop ends
        // from inside because the last brick, whose end may lie past the wall, still has to be
        // painted.
        for (float x = first;; x += brick)
        {
            float right = std::min(x, h.x - inset);
            if (right - left > MIN_BRICK_FACE)
            {
                // The row goes into the seed and the joint's position into the salt, so each brick
                // draws its own value. Tones run from -0.08 to 0.08: a hash of 0.75 gives 0.04, a
                // white veil of alpha 0.032, and 0.25 gives a black veil of alpha 0.04.
                float tone = (ShapeStyles::Hash(s.m_seed * 131 + r, static_cast<int>(std::floor(x * 7.0f))) - 0.5f) *
                             BRICK_TONE_RANGE;
                std::vector<Vector2>& face = d.Scratch(1);
                face = {d.Px(o + Vector2(left, y0 + inset * 0.3f)), d.Px(o + Vector2(right, y0 + inset * 0.3f)),
                        d.Px(o + Vector2(right, y1 - inset * 0.3f)), d.Px(o + Vector2(left, y1 - inset * 0.3f))};
                // A veil over the shaded body keeps its rim and highlight.
                Color veil =
                    tone > 0.0f ? WithAlpha(Color::White(), tone * LIGHT_TONE) : WithAlpha(Color::Black(), -tone);
                d.P().FillConvex(face, veil, 0.0f);
            }
            if (x >= h.x - MIN_BRICK_END)
                break;
            left = x;
        }
        // Starts and steps exactly as the loop above, so the joints fall on the seams between the
        // toned faces. They are drawn after all faces of the row, or a veil would tint them.
        for (float x = first; x < h.x - MIN_BRICK_END; x += brick)
        {
            Vector2 a = d.Px(o + Vector2(x, y0)), b = d.Px(o + Vector2(x, y1));
            d.P().Line(a + d.RightPx() * groove, b + d.RightPx() * groove, groove, lip);
            d.P().Line(a, b, groove, dark);
        }
    }
    // Level joints come last, over the faces and uprights of every row.
    rowJoints();
}

// Fills out with the rock's corners in node space. A polygon with at least three points keeps its
// own outline; anything else, including a polygon with fewer, becomes a ring sized by HalfSize.
void RockOutline(const ShapeDrawing& d, const ShapeParams& s, std::vector<Vector2>& out)
{
    if (s.m_shape == ShapeKind::POLYGON && s.m_points.size() >= 3)
    {
        ShapeStyles::Outline(d, s, out);
        return;
    }
    Vector2 h = ShapeStyles::HalfSize(s);
    const int n = ROCK_CORNERS;
    out.clear();
    for (int i = 0; i < n; ++i)
    {
        // Corners are 40 degrees apart and each moves on by less than half a step. The angles
        // therefore keep rising, with gaps between 20 and 60 degrees, and the ring cannot cross
        // itself.
        float a =
            2.0f * math::PI * (static_cast<float>(i) + ShapeStyles::Hash(s.m_seed, i) * 0.5f) / static_cast<float>(n);
        // The salt is moved by 31 so that reach and angle use different values: angles take salts
        // 0 to 8, reaches 31 to 39.
        float k = CORNER_MIN_REACH + CORNER_REACH_RANGE * ShapeStyles::Hash(s.m_seed, i + 31);
        Vector2 dir(std::cos(a), std::sin(a));
        // Boxes keep their corners' reach so the rock still fills its collider.
        if (s.m_shape != ShapeKind::CIRCLE)
        {
            // Dividing by m stretches the unit direction until it meets the box's edge. With h (1,
            // 0.5) and dir (0.8, 0.6), m is 1.2 and the corner lands at (0.67, 0.5), on the top
            // edge. The small floor avoids dividing by a zero side.
            float m = std::max(std::fabs(dir.x) / std::max(h.x, 1e-4f), std::fabs(dir.y) / std::max(h.y, 1e-4f));
            dir /= m;
            out.push_back(s.m_offset + dir * (BOX_MIN_REACH + BOX_REACH_RANGE * k));
        }
        else
        {
            out.push_back(s.m_offset + dir * (h.x * k));
        }
    }
}

void DrawRock(ShapeDrawing& d, const ShapeParams& s)
{
    std::vector<Vector2>& local = d.Scratch(0);
    RockOutline(d, s, local);
    Color fill = s.FillColor();
    std::vector<Vector2>& px = d.Scratch(1);
    d.ToPx(local, px);
    ShapeDrawing::BodyLook look = ShapeStyles::BodyLookOf(d, s, fill, true);
    d.Body(px, look);

    // A lit facet towards the top left and two cracks give the stone its volume.
    Vector2 min, max;
    // Facet and cracks are placed from the pixel bounds rather than in node space, so the light
    // stays at the top left when the rock is turned.
    PolygonOps::Bounds(px, min, max);
    Vector2 size = max - min;
    std::vector<Vector2>& facet = d.Scratch(2);
    // The outline is first drawn in by at least two pixels, then shrunk to 0.55 towards a point 28
    // % in from the top left, so the facet echoes the rock's own corners.
    PolygonOps::Offset(px, -std::max(2.0f, std::min(size.x, size.y) * 0.12f), facet);
    PolygonOps::Scale(facet, min + size * 0.28f, 0.55f);
    d.P().FillConvex(facet, WithAlpha(Shade(fill, 0.3f), 0.55f), 1.0f);
    Vector2 c = PolygonOps::Centroid(px);
    float crack = std::max(1.0f, std::min(size.x, size.y) * 0.035f);
    Color dark = WithAlpha(Shade(fill, -0.45f), 0.8f);
    // The crack runs down and right, then bends back. On a rock 100 pixels each way its points lie
    // at (18, 5), (30, 27) and (24, 39) from the centroid.
    Vector2 c1 = c + Vector2(size.x * 0.18f, size.y * 0.05f);
    Vector2 c2 = c1 + Vector2(size.x * 0.12f, size.y * 0.22f);
    Vector2 c3 = c2 + Vector2(-size.x * 0.06f, size.y * 0.12f);
    d.P().Line(c1, c2, crack, dark, true);
    d.P().Line(c2, c3, crack, dark, true);
}

// Paints a row of spikes and then the base plate over their feet. It works from m_size alone,
// whatever the shape's kind.
void DrawSpikes(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 h = glm::abs(s.m_size) * 0.5f;
    Vector2 o = s.m_offset;
    Color fill = s.FillColor();
    Color outline = s.OutlineColor();
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    float baseHeight = h.y * 2.0f * SPIKE_BASE;
    float baseTop = -h.y + baseHeight;
    // Picks the count whose spikes come nearest the wanted width, then fits them to the row
    // exactly. A row 3 wide and 0.5 high wants 0.31 each, which gives 10 spikes of 0.3.
    int n = std::max(1, static_cast<int>(std::round(h.x * 2.0f / (h.y * 2.0f * SPIKE_WIDTH))));
    float width = h.x * 2.0f / static_cast<float>(n);
    std::vector<Vector2>& tri = d.Scratch(1);
    std::vector<Vector2>& grown = d.Scratch(2);
    // The first pass lays down the shadows and edges of all spikes, the second their faces. In a
    // single pass the edge of one spike would cover the face of its left neighbour.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < n; ++i)
        {
            float left = -h.x + width * static_cast<float>(i);
            // The feet sink a fifth of the base's height below its top, so the plate drawn later
            // hides their lower edge.
            Vector2 bl = d.Px(o + Vector2(left, baseTop - baseHeight * 0.2f));
            Vector2 br = d.Px(o + Vector2(left + width, baseTop - baseHeight * 0.2f));
            Vector2 bm = d.Px(o + Vector2(left + width * 0.5f, baseTop - baseHeight * 0.2f));
            Vector2 tip = d.Px(o + Vector2(left + width * 0.5f, h.y));
            if (pass == 0)
            {
                tri = {bl, br, tip};
                if (s.m_shadow)
                {
                    PolygonOps::Offset(tri, ow, grown);
                    PolygonOps::Translate(grown, {0, 3});
                    d.P().FillConvex(grown, {0, 0, 0, 0.2f}, 1.5f);
                }
                if (ow > 0.0f)
                {
                    PolygonOps::Offset(tri, ow, grown);
                    d.P().FillConvex(grown, outline, 1.0f);
                }
                continue;
            }
            d.P().Triangle(bl, bm, tip, Shade(fill, 0.18f));
            d.P().Triangle(bm, br, tip, Shade(fill, -0.22f));
            // Start and end both lie between the left edge and the middle line, which keeps the
            // glint on the lighter face.
            Vector2 shine = tip + (bl - tip) * 0.12f;
            d.P().Line(tip + (bm - tip) * 0.05f, shine + (bm - shine) * 0.4f, std::max(1.0f, width * 0.04f),
                       WithAlpha(Color::White(), 0.7f));
        }
    }
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::RoundedBox(o + Vector2(0, -h.y + baseHeight * 0.5f), {h.x * 2.0f, baseHeight}, baseHeight * 0.25f, 2,
                             local);
    ShapeDrawing::BodyLook look = ShapeStyles::BodyLookOf(d, s, s.AccentColor(), true);
    ShapeStyles::FillBody(d, local, look);
    // Rivets along the plate.
    float rivet = std::max(1.2f, d.PxLen(baseHeight * 0.12f));
    for (int i = 0; i < n; ++i)
    {
        float x = -h.x + width * (static_cast<float>(i) + 0.5f);
        d.P().FillCircle(d.Px(o + Vector2(x, -h.y + baseHeight * 0.5f)), rivet, Shade(s.AccentColor(), 0.35f), 0.8f);
    }
}

void DrawDoor(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 h = glm::abs(s.m_size) * 0.5f;
    Vector2 o = s.m_offset;
    // The frame is added outside m_size, at the sides and above, so the panel keeps the full size.
    float frame = std::min(h.x, h.y) * 0.2f;
    Color wood = s.FillColor();
    Color frameColor = s.AccentColor();
    std::vector<Vector2>& local = d.Scratch(0);
    // Growing by one frame width in height and moving up by half of that leaves the bottom edge at
    // -h.y: the frame has no sill and stands level with the panel.
    ShapeOutline::ArchedBox(o + Vector2(0, frame * 0.5f), {h.x * 2.0f + frame * 2.0f, h.y * 2.0f + frame}, h.x + frame,
                            6, local);
    ShapeStyles::FillBody(d, local, ShapeStyles::BodyLookOf(d, s, frameColor, true));
    ShapeOutline::ArchedBox(o, s.m_size, h.x, 6, local);
    // No shadow here, since the frame behind has already cast one.
    ShapeDrawing::BodyLook panel = ShapeStyles::BodyLookOf(d, s, wood, false);
    panel.outlineWidthPx = std::max(1.0f, panel.outlineWidthPx * 0.6f);
    ShapeStyles::FillBody(d, local, panel);

    float groove = std::max(1.0f, d.WorldPx(0.025f));
    Color dark = WithAlpha(Shade(wood, -0.35f), 0.8f);
    for (int i = 1; i < 3; ++i)
    {
        float x = -h.x + h.x * 2.0f * static_cast<float>(i) / 3.0f;
        // Plank joints end under the arch, a half circle of radius h.x centred at h.y - h.x. With
        // h (0.5, 1) the joints at x = -0.17 and 0.17 reach 0.97, less 0.06 for the frame, so
        // 0.91.
        float top = h.y - h.x + std::sqrt(std::max(h.x * h.x - x * x, 0.0f)) - frame * 0.6f;
        d.P().Line(d.Px(o + Vector2(x, -h.y + frame * 0.3f)), d.Px(o + Vector2(x, top)), groove, dark);
    }
    Color iron = Shade(frameColor, -0.35f);
    for (float fy : {0.28f, 0.68f})
    {
        float y = -h.y + h.y * 2.0f * fy;
        d.P().Line(d.Px(o + Vector2(-h.x * 0.92f, y)), d.Px(o + Vector2(h.x * 0.92f, y)),
                   std::max(2.0f, d.PxLen(h.y * 0.07f)), iron);
    }
    Vector2 knob = d.Px(o + Vector2(h.x * 0.55f, -h.y * 0.05f));
    float kr = std::max(2.0f, d.PxLen(std::min(h.x, h.y) * 0.11f));
    // The larger disc goes first, leaving a one-pixel rim around the knob.
    d.P().FillCircle(knob, kr + 1.0f, s.OutlineColor(), 1.0f);
    d.P().FillCircle(knob, kr, Hex(0xF2C14E), 0.0f);
    d.P().FillCircle(knob - Vector2(kr * 0.3f, kr * 0.3f), kr * 0.35f, WithAlpha(Color::White(), 0.7f), 0.5f);
}

// The table is a local static, built at the first call, so a style may be added before anything
// has been drawn. The list order must match the ids 0 to 4 in ShapeStyle, and its entries leave
// drawLive null.
NamedLooks<ShapeStyles::Definition, ShapeStyle>& Registry()
{
    // The engine's own styles, in the order of their ids (ShapeStyle::PLAIN, WALL, ...).
    static NamedLooks<ShapeStyles::Definition, ShapeStyle> styles({
        {"PLAIN", {Hex(0xE6E6E6), Hex(0x2B2B2B), Hex(0x999999), 0.03f, 0.0f}, RenderOrder::WALLS, &DrawPlain},
        {"WALL", {Hex(0x9C7B5E), Hex(0x3E2B1F), Hex(0x7C5C43), 0.035f, 0.08f}, RenderOrder::WALLS, &DrawWall},
        {"ROCK", {Hex(0x8B8F99), Hex(0x30333A), Hex(0x6B6F78), 0.035f, 0.0f}, RenderOrder::ROCKS, &DrawRock},
        {"SPIKES", {Hex(0xC9D0D9), Hex(0x2F343C), Hex(0x596170), 0.03f, 0.0f}, RenderOrder::ITEMS, &DrawSpikes},
        {"DOOR", {Hex(0xB8773F), Hex(0x3A2212), Hex(0x6E4529), 0.035f, 0.0f}, RenderOrder::BEHIND, &DrawDoor},
    });
    return styles;
}
} // namespace

ShapeStyle ShapeStyles::Add(Definition definition)
{
    return Registry().Add(std::move(definition));
}

std::optional<ShapeStyle> ShapeStyles::Find(const std::string& name)
{
    return Registry().Find(name);
}

const ShapeStyles::Definition& ShapeStyles::Of(ShapeStyle style)
{
    return Registry().Of(style);
}

std::string ShapeStyles::NamesList()
{
    return Registry().NamesList();
}

bool FieldCodec<ShapeStyle>::Read(const Json& j, ShapeStyle& out, LoadContext& ctx)
{
    return Registry().Read(j, out, ctx, "shape style");
}

ShapeDrawing::BodyLook ShapeStyles::BodyLookOf(const ShapeDrawing& d, const ShapeParams& s, Color fill, bool shadow)
{
    ShapeDrawing::BodyLook look;
    look.fill = fill;
    look.outline = s.OutlineColor();
    // A visible edge never gets thinner than one pixel, however small the shape appears, while a
    // width of 0 stays 0 and means no edge.
    look.outlineWidthPx = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    look.shadow = shadow && s.m_shadow;
    if (!colors::IsAuto(s.m_gradientColor))
    {
        look.gradient = true;
        look.bottom = s.m_gradientColor;
    }
    return look;
}

void ShapeStyles::FillBody(ShapeDrawing& d, const std::vector<Vector2>& local, const ShapeDrawing::BodyLook& look)
{
    // Slot 5 is kept apart from slots 0 to 2, where the drawings hold their own points; local must
    // not be this buffer, or it would be overwritten while being read.
    std::vector<Vector2>& px = d.Scratch(5);
    d.ToPx(local, px);
    d.Body(px, look);
}

Vector2 ShapeStyles::HalfSize(const ShapeParams& s)
{
    if (s.m_shape == ShapeKind::CIRCLE)
        return Vector2(std::fabs(s.m_radius));
    return glm::abs(s.m_size) * 0.5f;
}

float ShapeStyles::Hash(int seed, int salt)
{
    // Unsigned arithmetic wraps, so negative seeds and salts work too. Changing a constant here
    // changes the look of every seeded wall and rock.
    uint32_t x = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // Only the top 24 bits are kept because a float holds them exactly; with all 32 the largest
    // values could round up to 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ShapeStyles::Outline(const ShapeDrawing& d, const ShapeParams& s, std::vector<Vector2>& out)
{
    switch (s.m_shape)
    {
    case ShapeKind::CIRCLE:
        ShapeOutline::Circle(s.m_offset, std::fabs(s.m_radius), d.Segments(std::fabs(s.m_radius)), out);
        break;
    case ShapeKind::CAPSULE:
        ShapeOutline::Capsule(s.m_offset, s.m_size, d.Segments(std::min(std::fabs(s.m_size.x), std::fabs(s.m_size.y))),
                              out);
        break;
    case ShapeKind::POLYGON:
        out.clear();
        for (Vector2 p : s.m_points)
            out.push_back(s.m_offset + p);
        break;
    case ShapeKind::BOX:
    // A COLLIDER shape that was not resolved beforehand ends up here and is outlined as a box.
    default: {
        float r = s.CornerRadius();
        // Segments counts a full circle and a corner is a quarter of it: 32 gives 8 per corner. A
        // square corner needs none.
        int segments = r > 0.0f ? std::clamp(d.Segments(r) / 4, 2, 10) : 0;
        ShapeOutline::RoundedBox(s.m_offset, s.m_size, r, segments, out);
        break;
    }
    }
}

bool ShapeStyles::HasLive(const ShapeParams& shape)
{
    return shape.m_live && Of(shape.m_style).drawLive != nullptr;
}

void ShapeStyles::DrawLive(ShapeDrawing& d, const ShapeParams& shape)
{
    if (HasLive(shape))
        Of(shape.m_style).drawLive(d, shape);
}

void ShapeStyles::Draw(ShapeDrawing& d, const ShapeParams& shape)
{
    // A style registered without a drawing still works: it is painted plain, in its own palette.
    const Definition& style = Of(shape.m_style);
    (style.draw ? style.draw : &DrawPlain)(d, shape);
}
} // namespace platform
