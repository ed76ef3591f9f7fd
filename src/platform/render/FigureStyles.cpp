/*
 * Paints heads, torsos and limbs from simple shapes laid over one another, so the order of the
 * calls decides what covers what. FigureStyles::Draw bundles the drawing, the parameters and the
 * registered look into a Part and picks the function for the body part. Sizes are fractions of the
 * part's own radius, width or length, in node space with y up, and are turned into pixels at the
 * last step. The scratch buffers are shared by slot number: the Part helpers fill 3, 4 and 5, so
 * outlines handed to them are built in 0, 1 and 2.
 */
#include "FigureStyles.h"

#include "NamedLooks.h"
#include "ShapeOutline.h"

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
constexpr float OUTLINE_WORLD = 0.028f;

// Lives for one Draw call and holds only references, so it must not outlast the drawing, the
// parameters or the registered look behind it.
struct Part
{
    ShapeDrawing& d;
    const FigureParams& f;
    const FigureStyles::Definition& look;
    float facing; // +1 right, -1 left, in node space

    float OutlinePx() const
    {
        // The floor of one pixel keeps the line visible when the view is far out: a width of 0.56
        // px is raised to 1, one of 2.8 px stays.
        return std::max(1.0f, d.WorldPx(OUTLINE_WORLD));
    }
    // For palette entries and fixed colours only. The colour getters of FigureParams have applied
    // the tint already, so passing their result through here would tint twice: 0.5 would act as
    // 0.25.
    Color Tint(const Color& c) const
    {
        const Color& t = f.m_tint;
        return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }

    // Takes node-space points and converts them into slot 5, so the outline passed in must not
    // itself be slot 5. Flat has the same rule.
    void Body(const std::vector<Vector2>& local, const Color& fill, bool shadow, float highlight = 0.45f)
    {
        ShapeDrawing::BodyLook look;
        look.fill = fill;
        look.outline = f.OutlineColor();
        look.outlineWidthPx = OutlinePx();
        look.shadow = shadow;
        look.highlight = highlight;
        look.rim = 0.22f;
        std::vector<Vector2>& px = d.Scratch(5);
        d.ToPx(local, px);
        d.Body(px, look);
    }
    void Flat(const std::vector<Vector2>& local, const Color& fill, float feather = 1.0f)
    {
        std::vector<Vector2>& px = d.Scratch(5);
        d.ToPx(local, px);
        d.P().FillConvex(px, fill, feather);
    }
    void Disc(Vector2 centre, float radius, const Color& fill, float feather = 1.0f)
    {
        d.P().FillCircle(d.Px(centre), d.PxLen(radius), fill, feather);
    }
    void Ellipse(Vector2 centre, Vector2 radii, float angle, const Color& fill)
    {
        // Slot 3 holds the node-space outline because Flat writes its pixel points to slot 5; one
        // slot for both would overwrite the source while it is read.
        std::vector<Vector2>& local = d.Scratch(3);
        ShapeOutline::Ellipse(centre, radii, angle, 20, local);
        Flat(local, fill);
    }
    void Stroke(Vector2 a, Vector2 b, float widthWorld, const Color& c)
    {
        d.P().Line(d.Px(a), d.Px(b), std::max(1.0f, d.PxLen(widthWorld)), c, true);
    }
    // An arc of a circle in node space, as a round-capped stroke.
    void Arc(Vector2 centre, float radius, float fromDeg, float toDeg, float widthWorld, const Color& c)
    {
        // The points go in as pixels, so they reach Polyline without another conversion. Angles
        // run counter-clockwise from +x: a sweep through 90 bulges upwards, one through 270 or -90
        // sags.
        std::vector<Vector2>& pts = d.Scratch(4);
        pts.clear();
        const int n = 10;
        for (int i = 0; i <= n; ++i)
        {
            float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / n) * math::DEG2RAD;
            pts.push_back(d.Px(centre + Vector2(std::cos(a), std::sin(a)) * radius));
        }
        float w = std::max(1.0f, d.PxLen(widthWorld));
        d.P().Polyline(pts, w, c, false);
        // Discs of half the stroke's width round off the two ends.
        d.P().FillCircle(pts.front(), w * 0.5f, c, 0.8f);
        d.P().FillCircle(pts.back(), w * 0.5f, c, 0.8f);
    }
    // The part of a circle above the chord at height `cut` (node space), as a convex outline.
    void Cap(Vector2 centre, float radius, float cut, std::vector<Vector2>& out) const
    {
        out.clear();
        // The arc runs from asin(c) over the top to its mirror angle, and the closing edge is the
        // chord: a cut at half the radius gives 30 to 150 degrees, a cut of 0 the upper half. The
        // clamp keeps asin within its domain and leaves a sliver of arc when the cut reaches the
        // radius.
        float c = std::clamp(cut / radius, -0.99f, 0.99f);
        float a0 = std::asin(c), a1 = math::PI - a0;
        const int n = 18;
        for (int i = 0; i <= n; ++i)
        {
            float a = a0 + (a1 - a0) * static_cast<float>(i) / n;
            out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
        }
    }
};

// Paints cheeks, eyes, brows and mouth in that order around a point moved 0.16 r towards the side
// the figure faces. o is the head's centre and r its radius, so the face scales with the head.
void DrawFace(Part& p, Vector2 o, float r)
{
    const FigureParams& f = p.f;
    const float s = p.facing;
    const FigureExpression e = f.m_expression;
    const bool menacing = p.look.face == FigureStyles::Face::MENACING;
    const Color ink = p.Tint(Hex(0x2A1B14));
    Vector2 face = o + Vector2(s * r * 0.16f, 0.0f);
    // eyes[0] is the one at smaller x whichever way the figure faces; the brows below rely on that
    // to tell outer ends from inner ones.
    Vector2 eyes[2] = {face + Vector2(-r * 0.27f, r * 0.1f), face + Vector2(r * 0.27f, r * 0.1f)};

    // The faces of a character that has gone: none of them blushes or looks about.
    const bool gone =
        e == FigureExpression::DEAD || e == FigureExpression::DROWNED || e == FigureExpression::KNOCKED_OUT;
    // Over a mask, dark strokes would not show.
    const Color eyeInk = p.look.mask ? p.Tint(Color::White()) : ink;
    // Cheeks come before the eyes because a scared eye reaches 0.23 r down and the cheek's top
    // lies 0.21 r down, so the eye has to cover the overlap.
    if (!menacing && !gone)
        for (Vector2 eye : eyes)
            p.Disc(eye + Vector2(0, -r * 0.33f), r * 0.12f, WithAlpha(p.Tint(Hex(0xFF7F8A)), 0.35f));

    if (e == FigureExpression::DEAD)
    {
        for (Vector2 eye : eyes)
        {
            float k = r * 0.12f;
            p.Stroke(eye + Vector2(-k, -k), eye + Vector2(k, k), r * 0.07f, eyeInk);
            p.Stroke(eye + Vector2(-k, k), eye + Vector2(k, -k), r * 0.07f, eyeInk);
        }
    }
    else if (e == FigureExpression::DROWNED)
    {
        // Shut eyes: lids curving down, lashes at their ends.
        for (Vector2 eye : eyes)
            p.Arc(eye + Vector2(0, r * 0.06f), r * 0.13f, 200.0f, 340.0f, r * 0.06f, eyeInk);
    }
    else if (e == FigureExpression::KNOCKED_OUT)
    {
        // Spirals, turning the other way in each eye.
        for (int i = 0; i < 2; ++i)
        {
            std::vector<Vector2>& pts = p.d.Scratch(4);
            pts.clear();
            const float turn = i == 0 ? 1.0f : -1.0f;
            for (int k = 0; k <= 24; ++k)
            {
                const float t = static_cast<float>(k) / 24.0f;
                // Angle and radius grow together: at k = 12, t is 0.5, which is one full turn at
                // 0.1 r, and the spiral ends after two turns at 0.2 r. The shape depends on no
                // clock, so it holds still between frames.
                const float a = turn * t * 4.0f * math::PI;
                pts.push_back(p.d.Px(eyes[i] + Vector2(std::cos(a), std::sin(a)) * (r * 0.2f * t)));
            }
            p.d.P().Polyline(pts, std::max(1.5f, p.d.PxLen(r * 0.065f)), eyeInk, false);
        }
    }
    else
    {
        // Fear shows as a taller white with a smaller pupil: 0.23 r against 0.19 r, and 0.06 r
        // against 0.085 r.
        float eyeH = e == FigureExpression::SCARED ? r * 0.23f : r * 0.19f;
        for (Vector2 eye : eyes)
        {
            p.Ellipse(eye, {r * 0.15f, eyeH}, 0.0f, p.Tint(Color::White()));
            Vector2 pupil = eye + Vector2(s * r * 0.05f, -r * 0.02f);
            float pr = e == FigureExpression::SCARED ? r * 0.06f : r * 0.085f;
            p.Disc(pupil, pr, ink);
            p.Disc(pupil + Vector2(-r * 0.03f, r * 0.035f), r * 0.028f, p.Tint(Color::White()), 0.5f);
        }
    }

    // Brows: friendly ones arch, angry (and menacing) ones slope down to the nose, scared ones up.
    float browY = r * 0.38f + (e == FigureExpression::SCARED ? r * 0.07f : 0.0f);
    // Moves only the inner end of each brow: negative lowers it towards the nose, positive raises
    // it, 0 leaves the stroke level. Fear wins over a menacing face, and a menacing face that is
    // gone gets no brows at all.
    float tilt = 0.0f;
    if (e == FigureExpression::ANGRY || (menacing && e != FigureExpression::SCARED && !gone))
        tilt = -r * 0.1f;
    else if (e == FigureExpression::SCARED)
        tilt = r * 0.08f;
    Color browColor = menacing ? p.Tint(Hex(0x111111)) : Shade(f.HairColor(), -0.35f);
    if (!menacing || !gone)
        for (int i = 0; i < 2; ++i)
        {
            float side = i == 0 ? -1.0f : 1.0f;
            Vector2 outer = eyes[i] + Vector2(side * r * 0.15f, browY - r * 0.1f);
            Vector2 inner = eyes[i] + Vector2(-side * r * 0.1f, browY - r * 0.1f + tilt);
            p.Stroke(outer, inner, r * 0.075f, browColor);
        }

    Vector2 mouth = face + Vector2(0.0f, -r * 0.42f);
    const Color lips = p.Tint(Hex(0x7A2230));
    switch (e)
    {
    case FigureExpression::HAPPY: {
        std::vector<Vector2>& m = p.d.Scratch(2);
        p.Cap(mouth + Vector2(0, r * 0.1f), r * 0.24f, 0.0f, m);
        // Mirrors each point about the chord at mouth.y + 0.1 r, so the arc's top, 0.24 r above
        // it, lands 0.24 r below. The outline stays convex, as the FillConvex call in Flat needs.
        for (Vector2& q : m)
            q.y = mouth.y + r * 0.1f - (q.y - (mouth.y + r * 0.1f)); // the lower half: a D on its back
        p.Flat(m, lips);
        // The tongue spans 0.01 r above to 0.09 r below the mouth point, inside the opening, which
        // spans 0.1 r above to 0.14 r below.
        p.Ellipse(mouth + Vector2(0, -r * 0.04f), {r * 0.1f, r * 0.05f}, 0.0f, p.Tint(Hex(0xE8667A)));
        break;
    }
    case FigureExpression::SCARED:
        p.Ellipse(mouth, {r * 0.1f, r * 0.13f}, 0.0f, lips);
        break;
    case FigureExpression::ANGRY:
        // The circle's centre sits below the mouth and the sweep passes over its top, which makes
        // a frown; the smiles further down put the centre above and sweep through the bottom.
        p.Arc(mouth + Vector2(0, -r * 0.16f), r * 0.2f, 55.0f, 125.0f, r * 0.07f, ink);
        break;
    case FigureExpression::DEAD:
        p.Stroke(mouth + Vector2(-r * 0.15f, 0), mouth + Vector2(r * 0.15f, 0), r * 0.06f, ink);
        break;
    case FigureExpression::DROWNED: {
        p.Ellipse(mouth + Vector2(0, r * 0.02f), {r * 0.09f, r * 0.1f}, 0.0f, lips);
        // The last bubble, above the head on the side the face looks to.
        const Color bubble = WithAlpha(p.Tint(Hex(0xDDF3FF)), 0.9f);
        // Two rings, the second smaller, higher and further out: radius 0.13 r at (0.55 r, 1.15
        // r), then 0.09 r at (0.8 r, 1.6 r). They are placed from the head's centre and so reach
        // well outside its circle.
        for (int i = 0; i < 2; ++i)
        {
            const Vector2 at = o + Vector2(s * r * (0.55f + 0.25f * i), r * (1.15f + 0.45f * i));
            const float br = r * (0.13f - 0.04f * i);
            p.d.P().FillRing(p.d.Px(at), p.d.PxLen(br * 0.7f), p.d.PxLen(br), bubble, 1.0f);
        }
        break;
    }
    case FigureExpression::KNOCKED_OUT: {
        std::vector<Vector2>& pts = p.d.Scratch(4);
        pts.clear();
        for (int k = 0; k <= 12; ++k)
        {
            const float t = static_cast<float>(k) / 12.0f;
            // Three half waves over a width of 0.36 r: crests at k = 2 and 10, a trough at k = 6,
            // and both ends back on the mouth's line.
            pts.push_back(p.d.Px(mouth + Vector2((t - 0.5f) * r * 0.36f, std::sin(t * 3.0f * math::PI) * r * 0.04f)));
        }
        p.d.P().Polyline(pts, std::max(1.0f, p.d.PxLen(r * 0.055f)), ink, false);
        break;
    }
    case FigureExpression::NORMAL:
    default:
        if (menacing)
            p.Arc(mouth + Vector2(s * r * 0.04f, r * 0.16f), r * 0.22f, -120.0f, -40.0f, r * 0.07f, ink);
        else
            p.Arc(mouth + Vector2(0, r * 0.18f), r * 0.22f, -140.0f, -40.0f, r * 0.07f, ink);
        break;
    }
}

// Works from back to front: long hair, skull, ear, mask, face, then the hair or cap on top. The
// mask has to precede the face, or it would cover the eyes.
void DrawHead(Part& p)
{
    const FigureParams& f = p.f;
    const float s = p.facing;
    const float r = std::fabs(f.m_width) * 0.5f;
    const Vector2 o = f.m_offset;
    const FigureStyles::Palette& palette = p.look.palette;
    const FigureStyles::Hair hair = p.look.hair;
    // One buffer serves outline after outline, so each must be drawn before the next is built. The
    // bow's wings use slot 1.
    std::vector<Vector2>& shape = p.d.Scratch(0);

    // Long hair falls behind the head, and casts the shadow the head would.
    if (hair == FigureStyles::Hair::LONG)
    {
        ShapeOutline::RoundedBox(o + Vector2(-s * r * 0.25f, -r * 0.35f), {r * 1.7f, r * 1.9f}, r * 0.7f, 5, shape);
        p.Body(shape, f.HairColor(), true, 0.25f);
    }
    ShapeOutline::Circle(o, r, p.d.Segments(r), shape);
    p.Body(shape, f.SkinColor(), hair != FigureStyles::Hair::LONG, 0.35f);
    // An ear on the side away from the face.
    p.Disc(o + Vector2(-s * r * 0.62f, -r * 0.02f), r * 0.17f, Shade(f.SkinColor(), -0.12f));

    if (p.look.mask)
    {
        // A mask across the eyes, its knot tails at the back of the head.
        ShapeOutline::RoundedBox(o + Vector2(0, r * 0.08f), {r * 2.02f, r * 0.5f}, r * 0.2f, 3, shape);
        // The band runs from 0.17 r below the centre to 0.33 r above it, which just holds a scared
        // eye, from -0.13 r to 0.33 r.
        p.Flat(shape, p.Tint(palette.accent));
        p.Stroke(o + Vector2(-s * r * 0.95f, r * 0.1f), o + Vector2(-s * r * 1.35f, -r * 0.15f), r * 0.14f,
                 p.Tint(palette.accent));
        p.Stroke(o + Vector2(-s * r * 0.95f, r * 0.1f), o + Vector2(-s * r * 1.3f, r * 0.3f), r * 0.12f,
                 p.Tint(palette.accent));
    }
    DrawFace(p, o, r);

    switch (hair)
    {
    case FigureStyles::Hair::KNITTED_CAP: {
        // A knitted cap with a turned-up band and a bobble.
        p.Cap(o, r * 1.06f, r * 0.42f, shape);
        p.Body(shape, f.HairColor(), false, 0.3f);
        // The band spans 0.37 r to 0.63 r and so hides the cap's straight lower edge at 0.42 r.
        ShapeOutline::RoundedBox(o + Vector2(0, r * 0.5f), {r * 1.86f, r * 0.26f}, r * 0.12f, 3, shape);
        p.Body(shape, Shade(f.HairColor(), -0.15f), false, 0.2f);
        ShapeOutline::Circle(o + Vector2(-s * r * 0.2f, r * 1.12f), r * 0.2f, 12, shape);
        p.Body(shape, Shade(f.HairColor(), 0.25f), false, 0.4f);
        break;
    }
    case FigureStyles::Hair::LONG: {
        p.Cap(o, r * 1.06f, r * 0.3f, shape);
        p.Body(shape, f.HairColor(), false, 0.4f);
        // A bow on top.
        Vector2 bow = o + Vector2(-s * r * 0.35f, r * 0.95f);
        Color bowColor = p.Tint(palette.accent);
        std::vector<Vector2>& wing = p.d.Scratch(1);
        // Each wing is a triangle of its own, since a bow pinched at the knot would not be convex
        // as one outline. The disc drawn last covers the tips where they meet.
        wing = {bow, bow + Vector2(-r * 0.42f, r * 0.22f), bow + Vector2(-r * 0.42f, -r * 0.22f)};
        p.Body(wing, bowColor, false, 0.3f);
        wing = {bow, bow + Vector2(r * 0.42f, -r * 0.22f), bow + Vector2(r * 0.42f, r * 0.22f)};
        p.Body(wing, bowColor, false, 0.3f);
        p.Disc(bow, r * 0.11f, Shade(bowColor, -0.15f));
        break;
    }
    case FigureStyles::Hair::SHORT:
    default: {
        p.Cap(o, r * 1.05f, r * 0.38f, shape);
        p.Body(shape, f.HairColor(), false, 0.4f);
        // A tuft over the forehead.
        ShapeOutline::Ellipse(o + Vector2(s * r * 0.35f, r * 0.85f), {r * 0.42f, r * 0.22f}, s * 0.5f, 14, shape);
        p.Body(shape, f.HairColor(), false, 0.3f);
        break;
    }
    }
}

// A dress is finished in its own branch and returns; shirt and jersey share the rounded body and
// the belt. The body is the piece that casts the shadow here.
void DrawTorso(Part& p)
{
    const FigureParams& f = p.f;
    const Vector2 o = f.m_offset;
    const float w = std::fabs(f.m_width), h = std::fabs(f.m_length);
    const FigureStyles::Palette& palette = p.look.palette;
    std::vector<Vector2>& shape = p.d.Scratch(0);
    if (p.look.clothes == FigureStyles::Clothes::DRESS)
    {
        // A dress flaring towards the hem.
        shape = {o + Vector2(-w * 0.38f, h * 0.5f), o + Vector2(w * 0.38f, h * 0.5f), o + Vector2(w * 0.62f, -h * 0.5f),
                 o + Vector2(-w * 0.62f, -h * 0.5f)};
        p.Body(shape, f.MainColor(), true);
        // At this height the dress is about 0.47 w wide to each side, so a sash ending at 0.44 w
        // stays within its slanting edges.
        p.Stroke(o + Vector2(-w * 0.44f, h * 0.12f), o + Vector2(w * 0.44f, h * 0.12f), h * 0.09f,
                 Shade(f.MainColor(), -0.25f));
        p.Disc(o + Vector2(0, h * 0.12f), h * 0.08f, p.Tint(palette.accent));
        shape = {o + Vector2(-w * 0.22f, h * 0.5f), o + Vector2(w * 0.22f, h * 0.5f), o + Vector2(0, h * 0.3f)};
        p.Flat(shape, p.Tint(Color::White()));
        return;
    }
    ShapeOutline::RoundedBox(o, {w, h}, w * 0.32f, 4, shape);
    p.Body(shape, f.MainColor(), true);
    if (p.look.clothes == FigureStyles::Clothes::STRIPED_JERSEY)
    {
        // Stripes across the jersey.
        Color stripe = WithAlpha(p.Tint(Hex(0xE9E9E9)), 0.9f);
        // The lowest stripe reaches down to -0.30 h and the belt begins at -0.29 h; the belt is
        // painted later and covers the overlap.
        for (float y : {0.22f, -0.02f, -0.26f})
            p.Stroke(o + Vector2(-w * 0.4f, h * y), o + Vector2(w * 0.4f, h * y), h * 0.08f, stripe);
    }
    else
    {
        // An open collar.
        shape = {o + Vector2(-w * 0.2f, h * 0.5f), o + Vector2(w * 0.2f, h * 0.5f), o + Vector2(0, h * 0.28f)};
        p.Flat(shape, f.SkinColor());
    }
    // A belt with a buckle.
    ShapeOutline::RoundedBox(o + Vector2(0, -h * 0.36f), {w * 1.0f, h * 0.14f}, h * 0.04f, 2, shape);
    p.Flat(shape, Shade(f.SecondaryColor(), -0.35f));
    ShapeOutline::RoundedBox(o + Vector2(0, -h * 0.36f), {w * 0.2f, h * 0.12f}, h * 0.02f, 2, shape);
    p.Flat(shape, p.Tint(Hex(0xF2C14E)));
}

// The joint is at the offset and the tip lies len below it. Limbs cast no shadow, unlike the torso
// and head.
void DrawLimb(Part& p, bool arm)
{
    const FigureParams& f = p.f;
    const Vector2 o = f.m_offset;
    const float w = std::fabs(f.m_width), len = std::fabs(f.m_length);
    const float s = p.facing;
    std::vector<Vector2>& shape = p.d.Scratch(0);
    if (arm)
    {
        ShapeOutline::Capsule(o + Vector2(0, -len * 0.5f), {w * 0.82f, len}, p.d.Segments(w), shape);
        p.Body(shape, f.SkinColor(), false, 0.3f);
        // The sleeve goes over the forearm, from just above the shoulder to just past halfway:
        // with len 0.5 and w 0.1 it spans 0.02 above the joint to 0.26 below.
        ShapeOutline::Capsule(o + Vector2(0, -len * 0.24f), {w, len * 0.52f + w * 0.2f}, p.d.Segments(w), shape);
        p.Body(shape, f.MainColor(), false, 0.35f);
        ShapeOutline::Circle(o + Vector2(0, -len), w * 0.6f, p.d.Segments(w), shape);
        p.Body(shape, f.SkinColor(), false, 0.3f);
        return;
    }
    const bool dress = p.look.clothes == FigureStyles::Clothes::DRESS;
    Color trousers = dress ? f.SkinColor() : f.SecondaryColor();
    // The extra 0.3 w is split between the ends, so the leg starts 0.15 w above the hip and runs
    // 0.15 w past the tip, where the shoe covers it.
    ShapeOutline::Capsule(o + Vector2(0, -len * 0.5f), {w, len + w * 0.3f}, p.d.Segments(w), shape);
    p.Body(shape, trousers, false, 0.3f);
    // Shifted towards the facing side so that the heel stays in line with the leg: facing right,
    // the shoe runs from -0.495 w to 1.055 w while the leg ends at 0.5 w on either side.
    ShapeOutline::RoundedBox(o + Vector2(s * w * 0.28f, -len - w * 0.05f), {w * 1.55f, w * 0.72f}, w * 0.3f, 4, shape);
    Color shoe = dress ? Shade(f.MainColor(), -0.3f) : p.Tint(Hex(0x3A2A22));
    p.Body(shape, shoe, false, 0.4f);
}

// A static inside the function is built at the first call, so looks can be added from other files'
// start-up code whatever order that runs in. PLAIN gives only its name and palette; hair, clothes,
// face and mask take the defaults of Definition.
NamedLooks<FigureStyles::Definition, FigureLook>& Registry()
{
    // The engine's own look, id 0 (FigureLook::PLAIN).
    static NamedLooks<FigureStyles::Definition, FigureLook> looks({
        {"PLAIN", {Hex(0xF6CDA8), Hex(0x3D8BFF), Hex(0x2E3A59), Hex(0x6B4226), Hex(0x2A1B14), Hex(0xFFD54A)}},
    });
    return looks;
}
} // namespace

FigureLook FigureStyles::Add(Definition definition)
{
    return Registry().Add(std::move(definition));
}

std::optional<FigureLook> FigureStyles::Find(const std::string& name)
{
    return Registry().Find(name);
}

const FigureStyles::Definition& FigureStyles::Of(FigureLook look)
{
    return Registry().Of(look);
}

std::string FigureStyles::NamesList()
{
    return Registry().NamesList();
}

bool FieldCodec<FigureLook>::Read(const Json& j, FigureLook& out, LoadContext& ctx)
{
    return Registry().Read(j, out, ctx, "figure look");
}

void FigureStyles::Draw(ShapeDrawing& d, const FigureParams& figure)
{
    // The initialisers follow the order of Part's members. The facing factor multiplies x offsets,
    // so the parts need no separate left-facing shapes.
    Part p{d, figure, Of(figure.m_look), figure.m_facingRight ? 1.0f : -1.0f};
    switch (figure.m_part)
    {
    case FigurePart::HEAD:
        DrawHead(p);
        break;
    case FigurePart::TORSO:
        DrawTorso(p);
        break;
    case FigurePart::ARM:
        DrawLimb(p, true);
        break;
    case FigurePart::LEG:
        DrawLimb(p, false);
        break;
    }
}
} // namespace platform
