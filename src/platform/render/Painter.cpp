/*
 * Breaks shapes down into coloured vertices and indices held in one pending batch. A batch has a
 * single texture, so a change of texture submits it, as do a new clip, a direct texture copy,
 * direct pixel access and destruction; that keeps drawing in call order. Flush then picks between
 * filling the target's memory and SDL's geometry call. Without a renderer nothing is submitted and
 * the batch simply grows. Scratch vectors are shared between methods, so which one a method
 * borrows matters.
 */
#include "Painter.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Long diagonal edges are cut into pieces so that no triangle's bounding box is much larger than the triangle;
// the software rasteriser pays for every pixel of the box.
constexpr float DIAGONAL_PIECE = 12.0f;
// An edge less diagonal than this many pixels already has a slim box; a bound keeps a huge edge from flooding the
// batch.
constexpr float MIN_DIAGONAL_TO_CUT = 2.0f;
constexpr int MAX_EDGE_PIECES = 256;
// A feather's miter is never stretched past 1 / this, so sharp corners do not grow long spikes.
constexpr float MIN_MITER = 0.35f;
// A line's soft edge, in pixels: just under one, so thin lines stay crisp.
constexpr float LINE_FEATHER = 0.9f;
// Lines wider than this show gaps at their joints, so the joints get round fills.
constexpr float ROUND_JOINTS_FROM_WIDTH = 2.5f;
// Circle segments: a few more per pixel of radius, from a plain small disc to a smooth large one.
constexpr float SEGMENTS_PER_RADIUS_PIXEL = 0.75f;
constexpr int BASE_SEGMENTS = 8, MIN_SEGMENTS = 10, MAX_SEGMENTS = 72;

// The shorter side of the edge's bounding box decides: an edge spanning 100 x 30 pixels gives
// ceil(30 / 12) = 3 pieces, while a horizontal or vertical one stays whole.
int PiecesFor(Vector2 a, Vector2 b)
{
    float dx = std::fabs(b.x - a.x);
    float dy = std::fabs(b.y - a.y);
    float minor = std::min(dx, dy);
    if (minor < MIN_DIAGONAL_TO_CUT)
        return 1;
    return std::clamp(static_cast<int>(std::ceil(minor / DIAGONAL_PIECE)), 1, MAX_EDGE_PIECES);
}

Vector2 Perp(Vector2 v)
{
    return {-v.y, v.x};
}

// A vector of almost no length becomes zero, where dividing would give infinities or NaN that
// spread into the vertices.
Vector2 SafeNormalize(Vector2 v)
{
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-6f ? v / len : Vector2(0.0f);
}

// Keeps red, green and blue, so a blend towards this vertex fades the alpha alone and does not
// darken on the way.
SDL_Color Transparent(SDL_Color c)
{
    c.a = 0;
    return c;
}
} // namespace

SDL_Color ToSdl(const Color& c)
{
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128. Clamping first keeps
    // the cast within a byte.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Painter::Painter(SDL_Renderer* renderer) : m_renderer(renderer)
{
    m_vertices.reserve(8192);
    m_indices.reserve(16384);
}

// Submits what is still queued, so the SDL renderer must outlive the painter.
Painter::~Painter()
{
    Flush();
}

int Painter::AddVertex(Vector2 p, const SDL_Color& c, Vector2 uv)
{
    SDL_Color faded = c;
    // Opacity is baked in as the vertex is added, so a later SetOpacity leaves queued geometry as
    // it was. Values above 1 have no effect and negative ones count as 0.
    if (m_opacity < 1.0f)
        faded.a = static_cast<Uint8>(std::lround(static_cast<float>(c.a) * std::max(m_opacity, 0.0f)));
    m_vertices.push_back({{p.x, p.y}, faded, {uv.x, uv.y}});
    return static_cast<int>(m_vertices.size()) - 1;
}

// Call this before adding vertices: it may flush, which empties the batch and would leave indices
// already taken pointing at nothing.
void Painter::UseTexture(SDL_Texture* texture)
{
    if (Recording())
    {
        // Only the flag is set here; callers still add their vertices, so a capture must be judged
        // by RecordingFailed() and not by whether it holds geometry.
        if (texture)
            m_recordingFailed = true;
        return;
    }
    if (texture != m_texture)
    {
        Flush();
        m_texture = texture;
    }
}

void Painter::Flush()
{
    // A recording has to keep its geometry for the captured accessors, so nothing is cleared.
    if (Recording())
        return;
    if (!m_indices.empty())
    {
        DirectPixels direct;
        // DirectTarget and not BeginDirect, which would call Flush again from inside it. The fill
        // handles untextured batches only, and the origin moves viewport coordinates to surface
        // coordinates.
        if (!m_texture && DirectTarget(direct))
            m_fill.Fill(m_vertices.data(), m_indices.data(), static_cast<int>(m_indices.size()), direct.surface,
                        direct.clip, static_cast<float>(direct.originX), static_cast<float>(direct.originY));
        else
            SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                               m_indices.data(), static_cast<int>(m_indices.size()));
        m_trianglesSubmitted += m_indices.size() / 3;
    }
    m_vertices.clear();
    m_indices.clear();
}

void Painter::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& color)
{
    SDL_Color s = ToSdl(color);
    if (s.a == 0)
        return;
    UseTexture(nullptr);
    m_indices.push_back(AddVertex(a, s));
    m_indices.push_back(AddVertex(b, s));
    m_indices.push_back(AddVertex(c, s));
}

void Painter::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& ca, const Color& cb, const Color& cc)
{
    SDL_Color sa = ToSdl(ca), sb = ToSdl(cb), sc = ToSdl(cc);
    // One visible corner is enough to draw, since feathers and glows fade to zero at the others.
    if (sa.a == 0 && sb.a == 0 && sc.a == 0)
        return;
    UseTexture(nullptr);
    m_indices.push_back(AddVertex(a, sa));
    m_indices.push_back(AddVertex(b, sb));
    m_indices.push_back(AddVertex(c, sc));
}

// Split along the diagonal from a to c, so the corners must be given in order round the shape.
void Painter::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, const Color& color)
{
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void Painter::FillRect(const PixelRect& rect, const Color& color)
{
    Quad({rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}, color);
}

// Adds a strip outside the polygon that fades from each point's colour to transparent. Expects at
// least three points and a colour for each. Writes m_scratch, so `points` must not refer to that
// vector.
void Painter::Feather(std::span<const Vector2> points, std::span<const SDL_Color> colors, float feather)
{
    size_t n = points.size();
    Vector2 centroid(0.0f);
    for (Vector2 p : points)
        centroid += p;
    centroid /= static_cast<float>(n);

    // Outward normal of each edge i -> i+1.
    auto edgeNormal = [&](size_t i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        Vector2 normal = SafeNormalize(Perp(b - a));
        // In a convex polygon the centroid lies inside every edge, so a normal pointing towards it
        // is flipped. This is what makes either winding work.
        if (glm::dot(normal, (a + b) * 0.5f - centroid) < 0.0f)
            normal = -normal;
        return normal;
    };
    m_scratch.resize(n);
    Vector2 previous = edgeNormal(n - 1);
    for (size_t i = 0; i < n; ++i)
    {
        Vector2 next = edgeNormal(i);
        Vector2 vn = SafeNormalize(previous + next);
        // The dot product is the cosine of half the turn at the corner. A square corner gives
        // about 0.707, so a feather of 1 moves the point 1.41 pixels and the strip stays 1 pixel
        // wide along both edges.
        float miter = std::max(glm::dot(vn, next), MIN_MITER);
        m_scratch[i] = points[i] + vn * (feather / miter);
        previous = next;
    }
    UseTexture(nullptr);
    for (size_t i = 0; i < n; ++i)
    {
        size_t j = (i + 1) % n;
        Vector2 a = points[i], b = points[j];
        // Repeated points make an edge without length, which has no strip to draw.
        if (glm::dot(b - a, b - a) < 1e-6f)
            continue;
        Vector2 oa = m_scratch[i], ob = m_scratch[j];
        int pieces = PiecesFor(a, b);
        for (int k = 0; k < pieces; ++k)
        {
            float t0 = static_cast<float>(k) / static_cast<float>(pieces);
            float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            auto lerpColor = [&](float t) {
                const SDL_Color& c0 = colors[i];
                const SDL_Color& c1 = colors[j];
                return SDL_Color{
                    static_cast<Uint8>(c0.r + (c1.r - c0.r) * t), static_cast<Uint8>(c0.g + (c1.g - c0.g) * t),
                    static_cast<Uint8>(c0.b + (c1.b - c0.b) * t), static_cast<Uint8>(c0.a + (c1.a - c0.a) * t)};
            };
            SDL_Color c0 = lerpColor(t0), c1 = lerpColor(t1);
            int i0 = AddVertex(a + (b - a) * t0, c0);
            int i1 = AddVertex(a + (b - a) * t1, c1);
            int o1 = AddVertex(oa + (ob - oa) * t1, Transparent(c1));
            int o0 = AddVertex(oa + (ob - oa) * t0, Transparent(c0));
            // Each piece is a quad of two triangles between the polygon's edge and the moved outer
            // edge.
            m_indices.insert(m_indices.end(), {i0, i1, o1, i0, o1, o0});
        }
    }
}

void Painter::FillConvex(std::span<const Vector2> points, const Color& color, float feather)
{
    if (points.size() < 3)
        return;
    SDL_Color s = ToSdl(color);
    if (s.a == 0)
        return;
    // A fan from the first point: n points give n - 2 triangles, which cover the shape exactly
    // because it is convex.
    UseTexture(nullptr);
    int first = AddVertex(points[0], s);
    int previous = AddVertex(points[1], s);
    for (size_t i = 2; i < points.size(); ++i)
    {
        int current = AddVertex(points[i], s);
        m_indices.insert(m_indices.end(), {first, previous, current});
        previous = current;
    }
    if (feather > 0.0f)
    {
        // Feather wants a colour per point, so the single colour is repeated.
        m_scratchColors.assign(points.size(), s);
        Feather(points, m_scratchColors, feather);
    }
}

void Painter::FillConvexVertical(std::span<const Vector2> points, const Color& top, const Color& bottom, float feather)
{
    if (points.size() < 3)
        return;
    float minY = points[0].y, maxY = points[0].y;
    for (Vector2 p : points)
    {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The lower bound avoids dividing by zero when all points share one height; they then take the
    // `top` colour.
    float span = std::max(maxY - minY, 1e-3f);
    UseTexture(nullptr);
    m_scratchColors.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        // y grows downwards, so the smallest y is the highest point and gets t = 0.
        float t = (points[i].y - minY) / span;
        m_scratchColors[i] = ToSdl({top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                    top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t});
    }
    int first = AddVertex(points[0], m_scratchColors[0]);
    int previous = AddVertex(points[1], m_scratchColors[1]);
    for (size_t i = 2; i < points.size(); ++i)
    {
        int current = AddVertex(points[i], m_scratchColors[i]);
        m_indices.insert(m_indices.end(), {first, previous, current});
        previous = current;
    }
    if (feather > 0.0f)
        Feather(points, m_scratchColors, feather);
}

// Radius 20 gives 15 + 8 = 23 segments; radius 1 gives 8, raised to 10, and radius 100 gives 83,
// cut to 72.
int Painter::SegmentsFor(float radiusPixels)
{
    return std::clamp(static_cast<int>(radiusPixels * SEGMENTS_PER_RADIUS_PIXEL) + BASE_SEGMENTS, MIN_SEGMENTS,
                      MAX_SEGMENTS);
}

void Painter::FillCircle(Vector2 center, float radius, const Color& color, float feather)
{
    if (radius <= 0.0f)
        return;
    int n = SegmentsFor(radius);
    // The ring has its own vector because Feather overwrites m_scratch while still reading these
    // points.
    std::vector<Vector2>& ring = m_circle;
    ring.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        float a = static_cast<float>(i) * 2.0f * math::PI / static_cast<float>(n);
        ring[static_cast<size_t>(i)] = center + Vector2(std::cos(a), std::sin(a)) * radius;
    }
    FillConvex(ring, color, feather);
}

void Painter::FillRadial(Vector2 center, float radius, const Color& inner, const Color& outer)
{
    if (radius <= 0.0f)
        return;
    int n = SegmentsFor(radius);
    Vector2 previous = center + Vector2(radius, 0.0f);
    // Counting from 1 to n inclusive brings the last rim point back to angle 0 and closes the
    // disc.
    for (int i = 1; i <= n; ++i)
    {
        float a = static_cast<float>(i) * 2.0f * math::PI / static_cast<float>(n);
        Vector2 p = center + Vector2(std::cos(a), std::sin(a)) * radius;
        Triangle(center, previous, p, inner, outer, outer);
        previous = p;
    }
}

void Painter::FillRing(Vector2 center, float innerRadius, float outerRadius, const Color& color, float feather)
{
    if (outerRadius <= innerRadius || outerRadius <= 0.0f)
        return;
    int n = SegmentsFor(outerRadius);
    // The same colour with no alpha, used for the far side of both soft edges.
    Color clear = colors::WithAlpha(color, 0.0f);
    auto at = [&](int i, float r) {
        float a = static_cast<float>(i) * 2.0f * math::PI / static_cast<float>(n);
        return center + Vector2(std::cos(a), std::sin(a)) * r;
    };
    for (int i = 0; i < n; ++i)
    {
        // At the last step i + 1 equals n, a full turn, so the ring closes without wrapping the
        // index.
        Vector2 i0 = at(i, innerRadius), i1 = at(i + 1, innerRadius);
        Vector2 o0 = at(i, outerRadius), o1 = at(i + 1, outerRadius);
        Quad(i0, i1, o1, o0, color);
        if (feather > 0.0f)
        {
            Vector2 f0 = at(i, outerRadius + feather), f1 = at(i + 1, outerRadius + feather);
            Triangle(o0, o1, f1, color, color, clear);
            Triangle(o0, f1, f0, color, clear, clear);
            // The inner soft edge reaches towards the centre; stopping at 0 keeps it from passing
            // through and coming out on the other side.
            float ir = std::max(innerRadius - feather, 0.0f);
            Vector2 g0 = at(i, ir), g1 = at(i + 1, ir);
            Triangle(i0, i1, g1, color, color, clear);
            Triangle(i0, g1, g0, color, clear, clear);
        }
    }
}

void Painter::Line(Vector2 a, Vector2 b, float width, const Color& color, bool roundCaps)
{
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Without a length there is no direction to build the sides from, so such a line draws
    // nothing, not even its caps.
    if (len < 1e-4f || width <= 0.0f)
        return;
    // n reaches from the middle of the line to its side, half the width. The feather f lies beyond
    // it, so the soft edge adds to the given width.
    Vector2 n = Perp(d / len) * (width * 0.5f);
    Color clear = colors::WithAlpha(color, 0.0f);
    Vector2 f = SafeNormalize(n) * LINE_FEATHER;
    int pieces = PiecesFor(a, b);
    for (int k = 0; k < pieces; ++k)
    {
        Vector2 p0 = a + d * (static_cast<float>(k) / static_cast<float>(pieces));
        Vector2 p1 = a + d * (static_cast<float>(k + 1) / static_cast<float>(pieces));
        // For every piece, a solid band and then a fading strip on either side. Cutting along the
        // length keeps the bounding boxes of a diagonal line small.
        Quad(p0 + n, p1 + n, p1 - n, p0 - n, color);
        Triangle(p0 + n, p1 + n, p1 + n + f, color, color, clear);
        Triangle(p0 + n, p1 + n + f, p0 + n + f, color, clear, clear);
        Triangle(p0 - n, p1 - n, p1 - n - f, color, color, clear);
        Triangle(p0 - n, p1 - n - f, p0 - n - f, color, clear, clear);
    }
    if (roundCaps)
    {
        // The caps are full discs centred on the end points, so they lengthen the line: 10 pixels
        // long and 4 wide covers 14, plus the soft edge.
        FillCircle(a, width * 0.5f, color, LINE_FEATHER);
        FillCircle(b, width * 0.5f, color, LINE_FEATHER);
    }
}

void Painter::Polyline(std::span<const Vector2> points, float width, const Color& color, bool closed)
{
    if (points.size() < 2)
        return;
    size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i)
        Line(points[i], points[(i + 1) % points.size()], width, color);
    if (width > ROUND_JOINTS_FROM_WIDTH)
    {
        // An open line has joints only at its inner points: with four points, 1 and 2 are filled.
        // A closed one has a joint at every point.
        size_t first = closed ? 0 : 1;
        size_t last = closed ? points.size() : points.size() - 1;
        for (size_t i = first; i < last; ++i)
            FillCircle(points[i], width * 0.5f, color, 0.0f);
    }
}

void Painter::TexturedQuad(SDL_Texture* texture, const PixelRect& dst, float u0, float v0, float u1, float v1,
                           const Color& tint)
{
    SDL_Color c = ToSdl(tint);
    if (c.a == 0 || !texture)
        return;
    UseTexture(texture);
    int a = AddVertex({dst.x, dst.y}, c, {u0, v0});
    int b = AddVertex({dst.Right(), dst.y}, c, {u1, v0});
    int d = AddVertex({dst.Right(), dst.Bottom()}, c, {u1, v1});
    int e = AddVertex({dst.x, dst.Bottom()}, c, {u0, v1});
    // The corners go round from the top left, and both triangles share the diagonal from a to d.
    m_indices.insert(m_indices.end(), {a, b, d, a, d, e});
}

void Painter::TexturedFan(SDL_Texture* texture, std::span<const Vector2> points, std::span<const Vector2> uvs,
                          const Color& tint)
{
    SDL_Color c = ToSdl(tint);
    // Each point reads the tex coordinate at its own index, so a shorter `uvs` draws nothing; a
    // longer one is accepted.
    if (c.a == 0 || points.size() < 3 || uvs.size() < points.size())
        return;
    UseTexture(texture);
    int first = AddVertex(points[0], c, uvs[0]);
    int previous = AddVertex(points[1], c, uvs[1]);
    for (size_t i = 2; i < points.size(); ++i)
    {
        int current = AddVertex(points[i], c, uvs[i]);
        m_indices.insert(m_indices.end(), {first, previous, current});
        previous = current;
    }
}

void Painter::BlitTinted(SDL_Texture* texture, const PixelRect& dst, const Color& tint)
{
    // The copy bypasses the batch, so it cannot be captured, and any call made while recording
    // marks the recording as failed.
    if (!texture || Recording())
    {
        m_recordingFailed = m_recordingFailed || Recording();
        return;
    }
    SDL_Color c = ToSdl(tint);
    if (c.a == 0)
        return;
    // Queued triangles go first, otherwise the copy would end up beneath shapes asked for before
    // it.
    Flush();
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // The position and size are rounded to whole pixels separately.
    SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
               static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
    SDL_RenderCopy(m_renderer, texture, nullptr, &d);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const PixelRect& dst, double angleDegrees)
{
    if (!texture)
        return;
    if (Recording())
    {
        m_recordingFailed = true;
        return;
    }
    Flush();
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // An unrotated image takes the plain copy; otherwise the null centre makes SDL turn it about
    // the middle of `dst`.
    if (angleDegrees == 0.0)
        SDL_RenderCopyF(m_renderer, texture, src, &d);
    else
        SDL_RenderCopyExF(m_renderer, texture, src, &d, angleDegrees, nullptr, SDL_FLIP_NONE);
}

bool Painter::BeginDirect(DirectPixels& out)
{
    // Tested before flushing, so a refusal leaves the batch queued and the caller can go on with
    // ordinary drawing.
    if (!DirectTarget(out))
        return false;
    Flush();
    return true;
}

bool Painter::DirectTarget(DirectPixels& out)
{
    // With a render target set, drawing goes into a texture and not into m_pixels. A surface that
    // must be locked has no pixels ready to write.
    if (!m_pixels || Recording() || SDL_GetRenderTarget(m_renderer) || SDL_MUSTLOCK(m_pixels))
        return false;
    const Uint32 format = m_pixels->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)
        return false;
    // SDL queues commands of its own; running them now keeps earlier drawing beneath the pixels
    // written directly.
    SDL_RenderFlush(m_renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_RenderGetClipRect(m_renderer, &out.clip);
    // SDL reports an empty rectangle when no clip is set, so the whole viewport stands in for it.
    if (SDL_RectEmpty(&out.clip))
        out.clip = {0, 0, viewport.w, viewport.h};
    // SDL's clip is relative to the viewport. With the viewport at x 656, a clip starting at 10
    // becomes 666 on the surface.
    out.clip.x += viewport.x;
    out.clip.y += viewport.y;
    SDL_Rect whole{0, 0, m_pixels->w, m_pixels->h};
    // A clip wholly outside the image becomes empty, and the call still succeeds: there is a
    // target, with no pixel to write.
    if (!SDL_IntersectRect(&out.clip, &whole, &out.clip))
        out.clip = {0, 0, 0, 0};
    out.surface = m_pixels;
    out.originX = viewport.x;
    out.originY = viewport.y;
    return true;
}

void Painter::SetClip(const PixelRect* rect)
{
    if (Recording())
        return;
    // Shapes queued so far belong to the old clip and must be drawn before it changes.
    Flush();
    if (!rect)
    {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
               static_cast<int>(std::ceil(rect->w)), static_cast<int>(std::ceil(rect->h))};
    SDL_RenderSetClipRect(m_renderer, &r);
}
} // namespace platform
