#include "ShapeStyles.h"

#include "PolygonOps.h"
#include "ShapeOutline.h"
#include "ShapeParams.h"

#include <algorithm>

#include <cmath>

namespace platform
{
using colors::Hex;
using colors::Shade;
using colors::WithAlpha;

namespace
{
ShapeDrawing::BodyLook LookOf(const ShapeDrawing& d, const ShapeParams& s, Color fill, bool shadow)
{
    ShapeDrawing::BodyLook look;
    look.fill = fill;
    look.outline = s.OutlineColor();
    look.outlineWidthPx = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    look.shadow = shadow && s.m_shadow;
    if (!colors::IsAuto(s.m_gradientColor))
    {
        look.gradient = true;
        look.bottom = s.m_gradientColor;
    }
    return look;
}

void BodyFromLocal(ShapeDrawing& d, const std::vector<Vector2>& local, const ShapeDrawing::BodyLook& look)
{
    std::vector<Vector2>& px = d.Scratch(5);
    d.ToPx(local, px);
    d.Body(px, look);
}

Vector2 HalfSize(const ShapeParams& s)
{
    if (s.m_shape == ShapeKind::CIRCLE)
        return Vector2(std::fabs(s.m_radius));
    return glm::abs(s.m_size) * 0.5f;
}

void DrawPlain(ShapeDrawing& d, const ShapeParams& s)
{
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeStyles::Outline(d, s, local);
    BodyFromLocal(d, local, LookOf(d, s, s.FillColor(), true));
}

void DrawWall(ShapeDrawing& d, const ShapeParams& s)
{
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeStyles::Outline(d, s, local);
    Color fill = s.FillColor();
    BodyFromLocal(d, local, LookOf(d, s, fill, true));
    if (s.m_shape != ShapeKind::BOX)
        return;

    // Masonry joints, engraved: a dark groove with a light lip under it.
    Vector2 h = HalfSize(s);
    float inset = std::min(0.08f, std::min(h.x, h.y) * 0.4f);
    int rows = std::max(1, static_cast<int>(std::round(h.y * 2.0f / 0.42f)));
    float rowHeight = h.y * 2.0f / static_cast<float>(rows);
    float groove = std::max(1.0f, d.WorldPx(0.022f));
    Color dark = WithAlpha(Shade(fill, -0.32f), 0.75f);
    Color lip = WithAlpha(Shade(fill, 0.22f), 0.45f);
    Vector2 o = s.m_offset;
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
    if (h.x * 2.0f < 0.35f)
    {
        rowJoints();
        return;
    }
    float brick = 0.85f;
    for (int r = 0; r < rows; ++r)
    {
        float y0 = -h.y + rowHeight * static_cast<float>(r) + inset * 0.5f;
        float y1 = y0 + rowHeight - inset;
        float phase = ShapeStyles::Hash(s.m_seed, 11) * brick + ((r % 2) ? brick * 0.5f : 0.0f);
        float first = -h.x + std::fmod(phase, brick) + 0.2f;
        // Each brick takes its own tone, so a wall reads as laid stone rather than a painted block.
        float left = -h.x + inset;
        for (float x = first;; x += brick)
        {
            float right = std::min(x, h.x - inset);
            if (right - left > 0.05f)
            {
                float tone =
                    (ShapeStyles::Hash(s.m_seed * 131 + r, static_cast<int>(std::floor(x * 7.0f))) - 0.5f) * 0.16f;
                std::vector<Vector2>& face = d.Scratch(1);
                face = {d.Px(o + Vector2(left, y0 + inset * 0.3f)), d.Px(o + Vector2(right, y0 + inset * 0.3f)),
                        d.Px(o + Vector2(right, y1 - inset * 0.3f)), d.Px(o + Vector2(left, y1 - inset * 0.3f))};
                // A veil over the shaded body keeps its rim and highlight.
                Color veil = tone > 0.0f ? WithAlpha(Color::White(), tone * 0.8f) : WithAlpha(Color::Black(), -tone);
                d.P().FillConvex(face, veil, 0.0f);
            }
            if (x >= h.x - 0.2f)
                break;
            left = x;
        }
        for (float x = first; x < h.x - 0.2f; x += brick)
        {
            Vector2 a = d.Px(o + Vector2(x, y0)), b = d.Px(o + Vector2(x, y1));
            d.P().Line(a + d.RightPx() * groove, b + d.RightPx() * groove, groove, lip);
            d.P().Line(a, b, groove, dark);
        }
    }
    rowJoints();
}

void RockOutline(const ShapeDrawing& d, const ShapeParams& s, std::vector<Vector2>& out)
{
    if (s.m_shape == ShapeKind::POLYGON && s.m_points.size() >= 3)
    {
        ShapeStyles::Outline(d, s, out);
        return;
    }
    Vector2 h = HalfSize(s);
    const int n = 9;
    out.clear();
    for (int i = 0; i < n; ++i)
    {
        float a =
            2.0f * math::PI * (static_cast<float>(i) + ShapeStyles::Hash(s.m_seed, i) * 0.5f) / static_cast<float>(n);
        float k = 0.84f + 0.16f * ShapeStyles::Hash(s.m_seed, i + 31);
        Vector2 dir(std::cos(a), std::sin(a));
        // Boxes keep their corners' reach so the rock still fills its collider.
        if (s.m_shape != ShapeKind::CIRCLE)
        {
            float m = std::max(std::fabs(dir.x) / std::max(h.x, 1e-4f), std::fabs(dir.y) / std::max(h.y, 1e-4f));
            dir /= m;
            out.push_back(s.m_offset + dir * (0.9f + 0.1f * k));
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
    ShapeDrawing::BodyLook look = LookOf(d, s, fill, true);
    d.Body(px, look);

    // A lit facet towards the top left and two cracks give the stone its volume.
    Vector2 min, max;
    PolygonOps::Bounds(px, min, max);
    Vector2 size = max - min;
    std::vector<Vector2>& facet = d.Scratch(2);
    PolygonOps::Offset(px, -std::max(2.0f, std::min(size.x, size.y) * 0.12f), facet);
    PolygonOps::Scale(facet, min + size * 0.28f, 0.55f);
    d.P().FillConvex(facet, WithAlpha(Shade(fill, 0.3f), 0.55f), 1.0f);
    Vector2 c = PolygonOps::Centroid(px);
    float crack = std::max(1.0f, std::min(size.x, size.y) * 0.035f);
    Color dark = WithAlpha(Shade(fill, -0.45f), 0.8f);
    Vector2 c1 = c + Vector2(size.x * 0.18f, size.y * 0.05f);
    Vector2 c2 = c1 + Vector2(size.x * 0.12f, size.y * 0.22f);
    Vector2 c3 = c2 + Vector2(-size.x * 0.06f, size.y * 0.12f);
    d.P().Line(c1, c2, crack, dark, true);
    d.P().Line(c2, c3, crack, dark, true);
}

void DrawPin(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 h = glm::abs(s.m_size) * 0.5f;
    bool alongY = h.y >= h.x;
    Vector2 axis = alongY ? Vector2(0, 1) : Vector2(1, 0);
    Vector2 perp = alongY ? Vector2(1, 0) : Vector2(0, 1);
    float half = alongY ? h.y : h.x;
    float t = (alongY ? h.x : h.y) * 2.0f;
    Color fill = s.FillColor();
    Color accent = s.AccentColor();
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;

    // The handle: a ring beyond the leading end (the end the pin slides out towards).
    Vector2 end = s.m_offset + axis * half;
    Vector2 ringCenter = end + axis * (t * 1.05f);
    Vector2 rc = d.Px(ringCenter);
    float outer = d.PxLen(t * 1.25f);
    float inner = d.PxLen(t * 0.62f);
    if (s.m_shadow)
        d.P().FillRing(rc + Vector2(0, 3), inner - ow, outer + ow, {0, 0, 0, 0.2f}, 1.5f);

    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::RoundedBox(s.m_offset, s.m_size, t * 0.5f, 4, local);
    BodyFromLocal(d, local, LookOf(d, s, fill, true));
    // A bright streak along the bar on its lit side reads as polished metal.
    Vector2 lit = glm::dot(d.Px(perp) - d.Px({0, 0}), Vector2(0, -1)) > 0.0f ? perp : -perp;
    Vector2 streakSize = alongY ? Vector2(t * 0.2f, half * 1.7f) : Vector2(half * 1.7f, t * 0.2f);
    ShapeOutline::RoundedBox(s.m_offset + lit * (t * 0.16f), streakSize, t * 0.1f, 2, local);
    std::vector<Vector2>& px = d.Scratch(1);
    d.ToPx(local, px);
    d.P().FillConvex(px, WithAlpha(Color::White(), 0.6f), 1.0f);

    if (ow > 0.0f)
        d.P().FillRing(rc, std::max(inner - ow, 0.0f), outer + ow, s.OutlineColor(), 1.0f);
    d.P().FillRing(rc, inner, outer, Shade(accent, -0.25f), 0.0f);
    float bevel = std::max(1.0f, (outer - inner) * 0.18f);
    d.P().FillRing(rc - Vector2(0, bevel * 0.7f), inner + bevel * 0.4f, outer - bevel * 0.6f, accent, 0.0f);
    d.P().FillCircle(rc + Vector2(-outer * 0.45f, -outer * 0.55f), std::max(1.5f, (outer - inner) * 0.28f),
                     WithAlpha(Color::White(), 0.7f), 1.0f);
    // A collar joins the bar and the ring.
    Vector2 collarSize = alongY ? Vector2(t * 1.5f, t * 0.55f) : Vector2(t * 0.55f, t * 1.5f);
    ShapeOutline::RoundedBox(end + axis * (t * 0.05f), collarSize, t * 0.15f, 2, local);
    d.ToPx(local, px);
    ShapeDrawing::BodyLook collar = LookOf(d, s, Shade(accent, -0.1f), false);
    collar.gradient = false;
    d.Body(px, collar);
}

void DrawCoin(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 c = d.Px(s.m_offset);
    float r = d.PxLen(s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius) : std::min(HalfSize(s).x, HalfSize(s).y));
    Color fill = s.FillColor();
    Color rim = s.AccentColor();
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    Painter& p = d.P();
    if (s.m_shadow)
        p.FillCircle(c + Vector2(0, std::max(2.0f, r * 0.12f)), r + ow, {0, 0, 0, 0.22f}, 2.0f);
    if (ow > 0.0f)
        p.FillCircle(c, r + ow, s.OutlineColor(), 1.0f);
    p.FillCircle(c, r, Shade(rim, -0.15f), 0.0f);
    p.FillCircle(c - Vector2(0, r * 0.06f), r * 0.9f, rim, 0.0f);
    p.FillCircle(c - Vector2(0, r * 0.04f), r * 0.74f, fill, 0.0f);
    p.FillRing(c - Vector2(0, r * 0.04f), r * 0.6f, r * 0.66f, WithAlpha(Shade(rim, -0.1f), 0.85f), 0.8f);
    // An embossed star.
    Color star = Shade(rim, -0.05f);
    float outer = r * 0.42f, inner = r * 0.18f;
    Vector2 sc = c - Vector2(0, r * 0.04f);
    for (int k = 0; k < 5; ++k)
    {
        float a = -math::PI * 0.5f + static_cast<float>(k) * 2.0f * math::PI / 5.0f;
        float b0 = a - math::PI / 5.0f, b1 = a + math::PI / 5.0f;
        Vector2 tip = sc + Vector2(std::cos(a), std::sin(a)) * outer;
        Vector2 i0 = sc + Vector2(std::cos(b0), std::sin(b0)) * inner;
        Vector2 i1 = sc + Vector2(std::cos(b1), std::sin(b1)) * inner;
        p.Triangle(sc, i0, tip, star);
        p.Triangle(sc, tip, i1, Shade(star, -0.12f));
    }
    std::vector<Vector2>& shine = d.Scratch(2);
    ShapeOutline::Ellipse(c + Vector2(-r * 0.36f, -r * 0.4f), {r * 0.24f, r * 0.12f}, -0.7f, 16, shine);
    p.FillConvex(shine, WithAlpha(Color::White(), 0.65f), 1.0f);
}

void DrawSpikes(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 h = glm::abs(s.m_size) * 0.5f;
    Vector2 o = s.m_offset;
    Color fill = s.FillColor();
    Color outline = s.OutlineColor();
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    float baseHeight = h.y * 2.0f * 0.28f;
    float baseTop = -h.y + baseHeight;
    int n = std::max(1, static_cast<int>(std::round(h.x * 2.0f / (h.y * 2.0f * 0.62f))));
    float width = h.x * 2.0f / static_cast<float>(n);
    std::vector<Vector2>& tri = d.Scratch(1);
    std::vector<Vector2>& grown = d.Scratch(2);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < n; ++i)
        {
            float left = -h.x + width * static_cast<float>(i);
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
            Vector2 shine = tip + (bl - tip) * 0.12f;
            d.P().Line(tip + (bm - tip) * 0.05f, shine + (bm - shine) * 0.4f, std::max(1.0f, width * 0.04f),
                       WithAlpha(Color::White(), 0.7f));
        }
    }
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::RoundedBox(o + Vector2(0, -h.y + baseHeight * 0.5f), {h.x * 2.0f, baseHeight}, baseHeight * 0.25f, 2,
                             local);
    ShapeDrawing::BodyLook look = LookOf(d, s, s.AccentColor(), true);
    BodyFromLocal(d, local, look);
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
    float frame = std::min(h.x, h.y) * 0.2f;
    Color wood = s.FillColor();
    Color frameColor = s.AccentColor();
    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::ArchedBox(o + Vector2(0, frame * 0.5f), {h.x * 2.0f + frame * 2.0f, h.y * 2.0f + frame}, h.x + frame,
                            6, local);
    BodyFromLocal(d, local, LookOf(d, s, frameColor, true));
    ShapeOutline::ArchedBox(o, s.m_size, h.x, 6, local);
    ShapeDrawing::BodyLook panel = LookOf(d, s, wood, false);
    panel.outlineWidthPx = std::max(1.0f, panel.outlineWidthPx * 0.6f);
    BodyFromLocal(d, local, panel);

    float groove = std::max(1.0f, d.WorldPx(0.025f));
    Color dark = WithAlpha(Shade(wood, -0.35f), 0.8f);
    for (int i = 1; i < 3; ++i)
    {
        float x = -h.x + h.x * 2.0f * static_cast<float>(i) / 3.0f;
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
    d.P().FillCircle(knob, kr + 1.0f, s.OutlineColor(), 1.0f);
    d.P().FillCircle(knob, kr, Hex(0xF2C14E), 0.0f);
    d.P().FillCircle(knob - Vector2(kr * 0.3f, kr * 0.3f), kr * 0.35f, WithAlpha(Color::White(), 0.7f), 0.5f);
}

void DrawBomb(ShapeDrawing& d, const ShapeParams& s)
{
    float r = s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius) : std::min(HalfSize(s).x, HalfSize(s).y);
    Vector2 o = s.m_offset;
    Color fill = s.FillColor();
    Color accent = s.AccentColor();

    // The fuse first, so the cap covers its root.
    std::vector<Vector2>& fuse = d.Scratch(3);
    fuse.clear();
    Vector2 f0 = o + Vector2(0, r * 1.05f), f1 = o + Vector2(r * 0.15f, r * 1.6f), f2 = o + Vector2(r * 0.6f, r * 1.5f);
    for (int i = 0; i <= 8; ++i)
    {
        float t = static_cast<float>(i) / 8.0f;
        Vector2 q = f0 * (1 - t) * (1 - t) + f1 * 2.0f * t * (1 - t) + f2 * t * t;
        fuse.push_back(d.Px(q));
    }
    float fw = std::max(2.0f, d.PxLen(r * 0.1f));
    d.P().Polyline(fuse, fw + 2.0f, Hex(0x3B2A17), false);
    d.P().Polyline(fuse, fw, Hex(0xC9A46A), false);

    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::Circle(o, r, d.Segments(r), local);
    BodyFromLocal(d, local, LookOf(d, s, fill, true));
    ShapeOutline::RoundedBox(o + Vector2(0, r * 0.92f), {r * 0.62f, r * 0.34f}, r * 0.06f, 2, local);
    ShapeDrawing::BodyLook cap = LookOf(d, s, accent, false);
    BodyFromLocal(d, local, cap);

    // Reflections stay up-left on screen however the bomb turns.
    Vector2 c = d.Px(o);
    float R = d.PxLen(r);
    std::vector<Vector2>& shine = d.Scratch(2);
    ShapeOutline::Ellipse(c + Vector2(-R * 0.36f, -R * 0.38f), {R * 0.32f, R * 0.17f}, -0.7f, 18, shine);
    d.P().FillConvex(shine, WithAlpha(Color::White(), 0.3f), 1.5f);
    d.P().FillCircle(c + Vector2(-R * 0.5f, -R * 0.12f), std::max(1.0f, R * 0.08f), WithAlpha(Color::White(), 0.7f));
}

// The fuse's burning tip: a flickering glow and sparks turning round it.
void DrawBombSparks(ShapeDrawing& d, const ShapeParams& s)
{
    float r = s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius) : std::min(HalfSize(s).x, HalfSize(s).y);
    Vector2 tip = d.Px(s.m_offset + Vector2(r * 0.6f, r * 1.5f));
    float R = d.PxLen(r);
    float t = d.Time();
    float flicker = 0.8f + 0.2f * std::sin(t * 41.0f) * std::sin(t * 17.0f + 1.3f);
    float glow = R * 0.55f * flicker;
    d.P().FillRadial(tip, glow, Hex(0xFFB347, 0.85f), Hex(0xFF6A00, 0.0f));
    for (int k = 0; k < 6; ++k)
    {
        float a = t * 9.0f + static_cast<float>(k) * math::PI / 3.0f;
        Vector2 dir(std::cos(a), std::sin(a));
        d.P().Line(tip + dir * (glow * 0.2f), tip + dir * (glow * 0.75f), std::max(1.5f, R * 0.05f),
                   Hex(0xFFF1A8, 0.9f));
    }
    d.P().FillCircle(tip, std::max(1.5f, R * 0.1f), Color::White(), 1.0f);
}
} // namespace

ShapeStyles::Palette ShapeStyles::For(int style)
{
    switch (static_cast<ShapeStyle>(style))
    {
    case ShapeStyle::WALL:
        return {Hex(0x9C7B5E), Hex(0x3E2B1F), Hex(0x7C5C43), 0.035f, 0.08f};
    case ShapeStyle::ROCK:
        return {Hex(0x8B8F99), Hex(0x30333A), Hex(0x6B6F78), 0.035f, 0.0f};
    case ShapeStyle::PIN:
        return {Hex(0xD3D9E2), Hex(0x3B4350), Hex(0xE8483B), 0.03f, 0.0f};
    case ShapeStyle::COIN:
        return {Hex(0xFFD54A), Hex(0x7A4E00), Hex(0xE9A31B), 0.03f, 0.0f};
    case ShapeStyle::SPIKES:
        return {Hex(0xC9D0D9), Hex(0x2F343C), Hex(0x596170), 0.03f, 0.0f};
    case ShapeStyle::DOOR:
        return {Hex(0xB8773F), Hex(0x3A2212), Hex(0x6E4529), 0.035f, 0.0f};
    case ShapeStyle::BOMB:
        return {Hex(0x394150), Hex(0x12151B), Hex(0x9AA3AF), 0.035f, 0.0f};
    case ShapeStyle::PLAIN:
    default:
        return {Hex(0xE6E6E6), Hex(0x2B2B2B), Hex(0x999999), 0.03f, 0.0f};
    }
}

int ShapeStyles::LayerOf(int style)
{
    switch (static_cast<ShapeStyle>(style))
    {
    case ShapeStyle::DOOR:
        return RenderOrder::DOORS;
    case ShapeStyle::COIN:
    case ShapeStyle::SPIKES:
    case ShapeStyle::BOMB:
        return RenderOrder::PICKUPS;
    case ShapeStyle::ROCK:
        return RenderOrder::ROCKS;
    case ShapeStyle::PIN:
        return RenderOrder::PINS;
    case ShapeStyle::WALL:
    case ShapeStyle::PLAIN:
    default:
        return RenderOrder::WALLS;
    }
}

float ShapeStyles::Hash(int seed, int salt)
{
    uint32_t x = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(salt) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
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
    default: {
        float r = s.CornerRadius();
        int segments = r > 0.0f ? std::clamp(d.Segments(r) / 4, 2, 10) : 0;
        ShapeOutline::RoundedBox(s.m_offset, s.m_size, r, segments, out);
        break;
    }
    }
}

bool ShapeStyles::HasLive(const ShapeParams& shape)
{
    return shape.m_style == ShapeStyle::BOMB && shape.m_fuseLit;
}

void ShapeStyles::DrawLive(ShapeDrawing& d, const ShapeParams& shape)
{
    if (HasLive(shape))
        DrawBombSparks(d, shape);
}

void ShapeStyles::Draw(ShapeDrawing& d, const ShapeParams& shape)
{
    switch (shape.m_style)
    {
    case ShapeStyle::WALL:
        DrawWall(d, shape);
        break;
    case ShapeStyle::ROCK:
        DrawRock(d, shape);
        break;
    case ShapeStyle::PIN:
        DrawPin(d, shape);
        break;
    case ShapeStyle::COIN:
        DrawCoin(d, shape);
        break;
    case ShapeStyle::SPIKES:
        DrawSpikes(d, shape);
        break;
    case ShapeStyle::DOOR:
        DrawDoor(d, shape);
        break;
    case ShapeStyle::BOMB:
        DrawBomb(d, shape);
        break;
    case ShapeStyle::PLAIN:
    default:
        DrawPlain(d, shape);
        break;
    }
}
} // namespace platform
