/*
 * Draws the pin, the coin and the bomb as layers of simple shapes, and registers the drawing
 * functions with the engine's shape styles. Sizes and positions start in the shape's own units and
 * are turned into pixels through the ShapeDrawing; highlights are placed straight in pixels, where
 * y grows downwards. Later layers cover earlier ones, so the order of calls within a function is
 * part of the picture. The functions share the drawing's numbered scratch buffers, and a buffer is
 * refilled once its outline has been painted.
 */
#include "GameShapeStyles.h"

#include "platform/render/ShapeOutline.h"
#include "platform/render/ShapeStyles.h"

#include <algorithm>

#include <cmath>

using namespace platform;
using colors::Hex;
using colors::Shade;
using colors::WithAlpha;

namespace
{
// The fuse: a dark-edged cord bending up and right from the cap, drawn as this many straight pieces.
constexpr unsigned FUSE_EDGE = 0x3B2A17, FUSE_CORD = 0xC9A46A;
constexpr int FUSE_PIECES = 8;
// The burning tip: a glow that flickers between 60 and 100 % (two sines of unrelated rates, so it never repeats
// visibly), orange fading to red, and sparks wheeling round it.
constexpr float FLICKER_BASE = 0.8f, FLICKER_DEPTH = 0.2f, FLICKER_RATE_A = 41.0f, FLICKER_RATE_B = 17.0f,
                FLICKER_PHASE_B = 1.3f;
constexpr unsigned GLOW_INNER = 0xFFB347, GLOW_OUTER = 0xFF6A00, SPARK = 0xFFF1A8;
constexpr int SPARKS = 6;
constexpr float SPARK_TURN_RATE = 9.0f; // radians per second

// Filled in by GameShapeStyles::Add and returned by the accessors at the end; until Add has run
// they hold only default values.
ShapeStyle s_pin;
ShapeStyle s_coin;
ShapeStyle s_bomb;

void DrawPin(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 h = glm::abs(s.m_size) * 0.5f;
    // The longer side is the pin's axis, and a square counts as lying along y. The axis points to
    // the positive side, so a pin wider than it is tall gets its handle at +x. A size of (0.4, 3)
    // gives half = 1.5 and thickness t = 0.4, and every detail below is scaled from t.
    bool alongY = h.y >= h.x;
    Vector2 axis = alongY ? Vector2(0, 1) : Vector2(1, 0);
    Vector2 perp = alongY ? Vector2(1, 0) : Vector2(0, 1);
    float half = alongY ? h.y : h.x;
    float t = (alongY ? h.x : h.y) * 2.0f;
    Color fill = s.FillColor();
    Color accent = s.AccentColor();
    // An outline that is asked for is at least one pixel wide, so it does not vanish when zoomed
    // out; a width of zero turns it off.
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;

    // The handle: a ring beyond the leading end (the end the pin slides out towards).
    Vector2 end = s.m_offset + axis * half;
    // The centre lies 1.05 t past the end while the ring's outer radius is 1.25 t, so the ring
    // overlaps the bar by 0.2 t and no gap can show. With t = 0.4 and half = 1.5 the centre is
    // 1.92 from the pin's middle and the outer radius is 0.5.
    Vector2 ringCenter = end + axis * (t * 1.05f);
    Vector2 rc = d.Px(ringCenter);
    float outer = d.PxLen(t * 1.25f);
    float inner = d.PxLen(t * 0.62f);
    if (s.m_shadow)
        d.P().FillRing(rc + Vector2(0, 3), inner - ow, outer + ow, {0, 0, 0, 0.2f}, 1.5f);

    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::RoundedBox(s.m_offset, s.m_size, t * 0.5f, 4, local);
    ShapeStyles::FillBody(d, local, ShapeStyles::BodyLookOf(d, s, fill, true));
    // A bright streak along the bar on its lit side reads as polished metal.
    Vector2 lit = glm::dot(d.Px(perp) - d.Px({0, 0}), Vector2(0, -1)) > 0.0f ? perp : -perp;
    Vector2 streakSize = alongY ? Vector2(t * 0.2f, half * 1.7f) : Vector2(half * 1.7f, t * 0.2f);
    ShapeOutline::RoundedBox(s.m_offset + lit * (t * 0.16f), streakSize, t * 0.1f, 2, local);
    std::vector<Vector2>& px = d.Scratch(1);
    d.ToPx(local, px);
    d.P().FillConvex(px, WithAlpha(Color::White(), 0.6f), 1.0f);

    // The ring is built from back to front: the outline, a darker accent band, then a narrower
    // accent band shifted up by 0.7 of the bevel. The shift leaves more of the dark band visible
    // at the bottom, which reads as thickness. The clamp keeps the outline's inner radius from
    // going below zero.
    if (ow > 0.0f)
        d.P().FillRing(rc, std::max(inner - ow, 0.0f), outer + ow, s.OutlineColor(), 1.0f);
    d.P().FillRing(rc, inner, outer, Shade(accent, -0.25f), 0.0f);
    float bevel = std::max(1.0f, (outer - inner) * 0.18f);
    d.P().FillRing(rc - Vector2(0, bevel * 0.7f), inner + bevel * 0.4f, outer - bevel * 0.6f, accent, 0.0f);
    d.P().FillCircle(rc + Vector2(-outer * 0.45f, -outer * 0.55f), std::max(1.5f, (outer - inner) * 0.28f),
                     WithAlpha(Color::White(), 0.7f), 1.0f);
    // A collar joins the bar and the ring.
    Vector2 collarSize = alongY ? Vector2(t * 1.5f, t * 0.55f) : Vector2(t * 0.55f, t * 1.5f);
    // Drawn after the bar and the ring to hide their overlap. Along the axis it reaches from 0.225
    // t before the bar's end to 0.325 t beyond it, which stops short of the ring's hole at 0.43 t.
    ShapeOutline::RoundedBox(end + axis * (t * 0.05f), collarSize, t * 0.15f, 2, local);
    d.ToPx(local, px);
    ShapeDrawing::BodyLook collar = ShapeStyles::BodyLookOf(d, s, Shade(accent, -0.1f), false);
    collar.gradient = false;
    d.Body(px, collar);
}

void DrawCoin(ShapeDrawing& d, const ShapeParams& s)
{
    Vector2 c = d.Px(s.m_offset);
    // A shape that is not a circle uses its smaller half side, so the coin stays round and fits
    // inside the box: half sides of 2 and 1 give a radius of 1.
    float r =
        d.PxLen(s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius)
                                               : std::min(ShapeStyles::HalfSize(s).x, ShapeStyles::HalfSize(s).y));
    Color fill = s.FillColor();
    Color rim = s.AccentColor();
    float ow = s.OutlineWidth() > 0.0f ? std::max(1.0f, d.WorldPx(s.OutlineWidth())) : 0.0f;
    Painter& p = d.P();
    if (s.m_shadow)
        p.FillCircle(c + Vector2(0, std::max(2.0f, r * 0.12f)), r + ow, {0, 0, 0, 0.22f}, 2.0f);
    if (ow > 0.0f)
        p.FillCircle(c, r + ow, s.OutlineColor(), 1.0f);
    // Each disc is smaller than the one beneath it, so what stays visible of the lower ones forms
    // the rim: radius r, then 0.9 r, then the face at 0.74 r. The small upward shifts leave the
    // darker edge thicker at the bottom.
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
        // Tips are 72 degrees apart, starting at -90, which is straight up because y grows
        // downwards. The valleys lie 36 degrees to either side: for k = 0 at -126 and -54, and -54
        // is also the first valley of k = 1, so the points join without gaps. Shading one half of
        // each point darker gives the folded look.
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

void DrawBomb(ShapeDrawing& d, const ShapeParams& s)
{
    float r = s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius)
                                             : std::min(ShapeStyles::HalfSize(s).x, ShapeStyles::HalfSize(s).y);
    Vector2 o = s.m_offset;
    Color fill = s.FillColor();
    Color accent = s.AccentColor();

    // The fuse first, so the cap covers its root.
    std::vector<Vector2>& fuse = d.Scratch(3);
    fuse.clear();
    // The bend's start, control point and end. DrawBombSparks repeats the end point (0.6 r, 1.5
    // r), so the two must be changed together or the sparks leave the cord.
    Vector2 f0 = o + Vector2(0, r * 1.05f), f1 = o + Vector2(r * 0.15f, r * 1.6f), f2 = o + Vector2(r * 0.6f, r * 1.5f);
    // The end is included because 8 pieces need 9 points.
    for (int i = 0; i <= FUSE_PIECES; ++i)
    {
        float t = static_cast<float>(i) / FUSE_PIECES;
        // A quadratic Bezier curve, whose weights sum to 1. At t = 0.5 they are 0.25, 0.5 and
        // 0.25, which puts the point at (0.225 r, 1.4375 r).
        Vector2 q = f0 * (1 - t) * (1 - t) + f1 * 2.0f * t * (1 - t) + f2 * t * t;
        fuse.push_back(d.Px(q));
    }
    float fw = std::max(2.0f, d.PxLen(r * 0.1f));
    // The edge is the same line drawn 2 pixels wider, so one pixel of it shows on each side of the
    // cord painted over it.
    d.P().Polyline(fuse, fw + 2.0f, Hex(FUSE_EDGE), false);
    d.P().Polyline(fuse, fw, Hex(FUSE_CORD), false);

    std::vector<Vector2>& local = d.Scratch(0);
    ShapeOutline::Circle(o, r, d.Segments(r), local);
    ShapeStyles::FillBody(d, local, ShapeStyles::BodyLookOf(d, s, fill, true));
    // The cap reaches from 0.75 r to 1.09 r above the centre, so it overlaps the body and hides
    // the fuse's start at 1.05 r.
    ShapeOutline::RoundedBox(o + Vector2(0, r * 0.92f), {r * 0.62f, r * 0.34f}, r * 0.06f, 2, local);
    ShapeDrawing::BodyLook cap = ShapeStyles::BodyLookOf(d, s, accent, false);
    ShapeStyles::FillBody(d, local, cap);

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
    float r = s.m_shape == ShapeKind::CIRCLE ? std::fabs(s.m_radius)
                                             : std::min(ShapeStyles::HalfSize(s).x, ShapeStyles::HalfSize(s).y);
    Vector2 tip = d.Px(s.m_offset + Vector2(r * 0.6f, r * 1.5f));
    float R = d.PxLen(r);
    float t = d.Time();
    float flicker =
        FLICKER_BASE + FLICKER_DEPTH * std::sin(t * FLICKER_RATE_A) * std::sin(t * FLICKER_RATE_B + FLICKER_PHASE_B);
    // The flicker moves the glow's radius between 0.33 R and 0.55 R. The sparks are measured from
    // this radius and so swell and shrink with it.
    float glow = R * 0.55f * flicker;
    d.P().FillRadial(tip, glow, Hex(GLOW_INNER, 0.85f), Hex(GLOW_OUTER, 0.0f));
    for (int k = 0; k < SPARKS; ++k)
    {
        // Steps of a third of PI spread six sparks evenly over a full turn, so a change to SPARKS
        // needs a matching change of this divisor.
        float a = t * SPARK_TURN_RATE + static_cast<float>(k) * math::PI / 3.0f;
        Vector2 dir(std::cos(a), std::sin(a));
        d.P().Line(tip + dir * (glow * 0.2f), tip + dir * (glow * 0.75f), std::max(1.5f, R * 0.05f), Hex(SPARK, 0.9f));
    }
    d.P().FillCircle(tip, std::max(1.5f, R * 0.1f), Color::White(), 1.0f);
}
} // namespace

void GameShapeStyles::Add()
{
    s_pin = ShapeStyles::Add(
        {"PIN", {Hex(0xD3D9E2), Hex(0x3B4350), Hex(0xE8483B), 0.03f, 0.0f}, RenderOrder::FRONT, &DrawPin});
    s_coin = ShapeStyles::Add(
        {"COIN", {Hex(0xFFD54A), Hex(0x7A4E00), Hex(0xE9A31B), 0.03f, 0.0f}, RenderOrder::ITEMS, &DrawCoin});
    // The sparks are a separate function because they read the drawing's time, while DrawBomb
    // depends on the shape alone and its picture can be kept between frames.
    s_bomb = ShapeStyles::Add({"BOMB",
                               {Hex(0x394150), Hex(0x12151B), Hex(0x9AA3AF), 0.035f, 0.0f},
                               RenderOrder::ITEMS,
                               &DrawBomb,
                               &DrawBombSparks});
}

ShapeStyle GameShapeStyles::Pin()
{
    return s_pin;
}

ShapeStyle GameShapeStyles::Coin()
{
    return s_coin;
}

ShapeStyle GameShapeStyles::Bomb()
{
    return s_bomb;
}
