#include "BackgroundPass.h"

#include <cmath>

namespace platform
{
namespace
{
// The backdrop is a gradient of the camera's colour: lighter at the top, darker at the foot.
constexpr float TOP_LIGHTEN = 0.28f, BOTTOM_DARKEN = -0.3f;
// The tile lattice is laid out for a 960-pixel-high screen and scales with it, down to a quarter.
constexpr float REFERENCE_HEIGHT = 960.0f, MIN_TILE_SCALE = 0.25f;
constexpr float TILE_STEP = 54.0f, TILE_HALF_SIZE = 11.0f, TILE_FEATHER = 1.5f;
// Tiles: a faint light tint that fades by this share from the top to the bottom.
constexpr float TILE_LIGHTEN = 0.6f, TILE_ALPHA = 0.05f, TILE_FADE = 0.6f;
// The vignette reaches this share in from each side and up from the foot, darkest (this alpha) at the edge.
constexpr int VIGNETTE_BANDS = 8;
constexpr float VIGNETTE_SIDE = 0.22f, VIGNETTE_FOOT = 0.14f, VIGNETTE_ALPHA = 0.2f;
} // namespace

BackgroundPass::~BackgroundPass()
{
    Release();
}

void BackgroundPass::Release()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_width = m_height = 0;
}

void BackgroundPass::Paint(Painter& p, const PixelRect& rect, const Color& base)
{
    Color top = colors::Shade(base, TOP_LIGHTEN);
    Color bottom = colors::Shade(base, BOTTOM_DARKEN);
    const Vector2 quad[4] = {
        {rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
    p.FillConvexVertical(quad, top, bottom, 0.0f);

    // Soft rounded tiles on a diagonal lattice, fading towards the bottom.
    float unit = std::max(rect.h / REFERENCE_HEIGHT, MIN_TILE_SCALE);
    float step = TILE_STEP * unit;
    int row = 0;
    for (float y = rect.y + step * 0.5f; y < rect.Bottom() + step; y += step * 0.5f, ++row)
    {
        float fade = 1.0f - (y - rect.y) / std::max(rect.h, 1.0f) * TILE_FADE;
        Color tile = colors::WithAlpha(colors::Shade(base, TILE_LIGHTEN), TILE_ALPHA * fade);
        float shift = (row % 2) ? step * 0.5f : 0.0f;
        for (float x = rect.x + shift; x < rect.Right() + step; x += step)
        {
            float s = TILE_HALF_SIZE * unit;
            const Vector2 diamond[4] = {{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}};
            p.FillConvex(diamond, tile, TILE_FEATHER);
        }
    }
    // Vignette: the edges darken a little so the play area reads as lit from the middle. Several bands whose
    // darkness falls off as a square give a fade without visible edges.
    const int bands = VIGNETTE_BANDS;
    float side = rect.w * VIGNETTE_SIDE, foot = rect.h * VIGNETTE_FOOT;
    auto shade = [](float t) { return Color{0.0f, 0.0f, 0.0f, VIGNETTE_ALPHA * (1.0f - t) * (1.0f - t)}; };
    for (int i = 0; i < bands; ++i)
    {
        float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        Color c0 = shade(t0), c1 = shade(t1);
        float l0 = rect.x + side * t0, l1 = rect.x + side * t1;
        p.Triangle({l0, rect.y}, {l1, rect.y}, {l1, rect.Bottom()}, c0, c1, c1);
        p.Triangle({l0, rect.y}, {l1, rect.Bottom()}, {l0, rect.Bottom()}, c0, c1, c0);
        float r0 = rect.Right() - side * t0, r1 = rect.Right() - side * t1;
        p.Triangle({r0, rect.y}, {r1, rect.y}, {r1, rect.Bottom()}, c0, c1, c1);
        p.Triangle({r0, rect.y}, {r1, rect.Bottom()}, {r0, rect.Bottom()}, c0, c1, c0);
        float b0 = rect.Bottom() - foot * t0, b1 = rect.Bottom() - foot * t1;
        p.Triangle({rect.x, b0}, {rect.Right(), b0}, {rect.Right(), b1}, c0, c0, c1);
        p.Triangle({rect.x, b0}, {rect.Right(), b1}, {rect.x, b1}, c0, c1, c1);
    }
}

void BackgroundPass::Draw(Painter& painter, const PixelRect& viewport, const Color& base)
{
    int w = static_cast<int>(viewport.w), h = static_cast<int>(viewport.h);
    if (w <= 0 || h <= 0)
        return;
    SDL_Renderer* renderer = painter.Sdl();
    if (!SDL_RenderTargetSupported(renderer))
    {
        Paint(painter, viewport, base);
        return;
    }
    if (!m_texture || w != m_width || h != m_height || !(base == m_color))
    {
        Release();
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!m_texture)
        {
            Paint(painter, viewport, base);
            return;
        }
        painter.Flush();
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, m_texture);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Paint(painter, {0, 0, static_cast<float>(w), static_cast<float>(h)}, colors::WithAlpha(base, 1.0f));
        painter.Flush();
        SDL_SetRenderTarget(renderer, previous);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        m_width = w;
        m_height = h;
        m_color = base;
    }
    painter.DrawTexture(m_texture, nullptr, viewport);
}
} // namespace platform
