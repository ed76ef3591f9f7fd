#pragma once

#include "ColorOps.h"
#include "PixelRect.h"
#include "TriangleFill.h"

#include "platform/math/Math.h"

#include <SDL2/SDL.h>

#include <span>
#include <vector>

namespace platform
{
// Batches triangles for one SDL renderer, in target pixels (origin top left, y down).
// Triangles of one colour take the rasteriser's fast path, so shapes are built from flat layers and only thin edges
// (anti-aliasing feathers, glows) carry per-vertex colours. Into a target whose pixels are in memory, untextured
// triangles are filled directly (TriangleFill); everything else goes to the renderer.
class Painter
{
  public:
    // With no renderer the painter only records: geometry stays in the batch for CapturedVertices(), so a
    // drawing can be measured and replayed elsewhere (the draw cache). Textures cannot be recorded.
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* Sdl() const
    {
        return m_renderer;
    }
    // The image the renderer draws into, when the caller may write its pixels directly (a software target).
    void SetPixels(SDL_Surface* pixels)
    {
        m_pixels = pixels;
    }
    // Where to write pixels directly: the surface (ARGB or XRGB, 32 bits), the drawing's origin in it and the clip,
    // in surface pixels.
    struct DirectPixels
    {
        SDL_Surface* surface = nullptr;
        int originX = 0, originY = 0;
        SDL_Rect clip{};
    };
    // Whether pixels can be written directly now (into the target's image, not a texture being drawn); when they
    // can, everything asked for so far has been drawn, so what is written lies over it.
    bool BeginDirect(DirectPixels& out);
    bool CanWriteDirectly() const
    {
        return m_pixels != nullptr && !Recording();
    }

    void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& color);
    void Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& ca, const Color& cb, const Color& cc);
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, const Color& color);
    void FillRect(const PixelRect& rect, const Color& color);
    // A convex polygon (either winding); `feather` pixels of soft edge outside it (0 for a hard edge).
    void FillConvex(std::span<const Vector2> points, const Color& color, float feather = 1.0f);
    // As FillConvex, shaded from `top` at the polygon's highest point to `bottom` at its lowest.
    void FillConvexVertical(std::span<const Vector2> points, const Color& top, const Color& bottom,
                            float feather = 1.0f);
    void FillCircle(Vector2 center, float radius, const Color& color, float feather = 1.0f);
    // A disc fading from `inner` at the centre to `outer` at the rim (glows, flashes).
    void FillRadial(Vector2 center, float radius, const Color& inner, const Color& outer);
    void FillRing(Vector2 center, float innerRadius, float outerRadius, const Color& color, float feather = 1.0f);
    // A straight band `width` pixels wide; round ends when `roundCaps`.
    void Line(Vector2 a, Vector2 b, float width, const Color& color, bool roundCaps = false);
    void Polyline(std::span<const Vector2> points, float width, const Color& color, bool closed = false);

    // Textured triangles (glyphs, images). Vertices are in pixels, tex coordinates normalised.
    void TexturedQuad(SDL_Texture* texture, const PixelRect& dst, float u0, float v0, float u1, float v1,
                      const Color& tint);
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const PixelRect& dst, double angleDegrees = 0.0);
    // A whole texture tinted by a colour (its alpha fades it), copied axis-aligned: the fast path for text
    // and cached images.
    void BlitTinted(SDL_Texture* texture, const PixelRect& dst, const Color& tint);
    // A textured polygon triangulated as a fan from its first point (convex, or star-shaped round point 0).
    // Without a texture the points are filled with the tint.
    void TexturedFan(SDL_Texture* texture, std::span<const Vector2> points, std::span<const Vector2> uvs,
                     const Color& tint);

    // Scales the alpha of everything drawn from now on (1 draws as given), for things that fade as a whole.
    void SetOpacity(float opacity)
    {
        m_opacity = opacity;
    }
    float Opacity() const
    {
        return m_opacity;
    }

    // Clip to a rectangle of the current viewport; null clears it.
    void SetClip(const PixelRect* rect);
    void Flush();

    bool Recording() const
    {
        return m_renderer == nullptr;
    }
    // While recording: the geometry so far, and whether something that cannot be recorded was asked for.
    const std::vector<SDL_Vertex>& CapturedVertices() const
    {
        return m_vertices;
    }
    const std::vector<int>& CapturedIndices() const
    {
        return m_indices;
    }
    bool RecordingFailed() const
    {
        return m_recordingFailed;
    }

    // Circle segments for a radius in pixels: more for larger circles, never fewer than 10.
    static int SegmentsFor(float radiusPixels);
    size_t TrianglesSubmitted() const
    {
        return m_trianglesSubmitted;
    }

  private:
    // BeginDirect without drawing what is queued.
    bool DirectTarget(DirectPixels& out);
    int AddVertex(Vector2 p, const SDL_Color& c, Vector2 uv = {0, 0});
    void UseTexture(SDL_Texture* texture);
    void Feather(std::span<const Vector2> points, std::span<const SDL_Color> colors, float feather);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_pixels = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Vector2> m_scratch;
    std::vector<Vector2> m_circle;
    std::vector<SDL_Color> m_scratchColors;
    TriangleFill m_fill;
    size_t m_trianglesSubmitted = 0;
    float m_opacity = 1.0f;
    bool m_recordingFailed = false;
};

SDL_Color ToSdl(const Color& c);
} // namespace platform
