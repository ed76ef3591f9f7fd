#include "BackgroundPass.h"

#include <cmath>

namespace platform
{
BackgroundPass::~BackgroundPass() { Release(); }

void BackgroundPass::Release()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_width = m_height = 0;
}

void BackgroundPass::Paint(Painter& p, const PixelRect& rect, const Color& base)
{
    Color top = colors::Shade(base, 0.28f);
    Color bottom = colors::Shade(base, -0.3f);
    const Vector2 quad[4] = {{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()},
                             {rect.x, rect.Bottom()}};
    p.FillConvexVertical(quad, top, bottom, 0.0f);

    // Soft rounded tiles on a diagonal lattice, fading towards the bottom.
    float unit = std::max(rect.h / 960.0f, 0.25f);
    float step = 54.0f * unit;
    int row = 0;
    for (float y = rect.y + step * 0.5f; y < rect.Bottom() + step; y += step * 0.5f, ++row)
    {
        float fade = 1.0f - (y - rect.y) / std::max(rect.h, 1.0f) * 0.6f;
        Color tile = colors::WithAlpha(colors::Shade(base, 0.6f), 0.05f * fade);
        float shift = (row % 2) ? step * 0.5f : 0.0f;
        for (float x = rect.x + shift; x < rect.Right() + step; x += step)
        {
            float s = 11.0f * unit;
            const Vector2 diamond[4] = {{x, y - s}, {x + s, y}, {x, y + s}, {x - s, y}};
            p.FillConvex(diamond, tile, 1.5f);
        }
    }
    // Vignette: the edges darken a little so the play area reads as lit from the middle.
    Color dark{0.0f, 0.0f, 0.0f, 0.22f};
    Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    float edge = rect.w * 0.16f;
    p.Triangle({rect.x, rect.y}, {rect.x + edge, rect.y}, {rect.x + edge, rect.Bottom()}, dark, clear, clear);
    p.Triangle({rect.x, rect.y}, {rect.x + edge, rect.Bottom()}, {rect.x, rect.Bottom()}, dark, clear, dark);
    p.Triangle({rect.Right(), rect.y}, {rect.Right() - edge, rect.y}, {rect.Right() - edge, rect.Bottom()}, dark,
               clear, clear);
    p.Triangle({rect.Right(), rect.y}, {rect.Right() - edge, rect.Bottom()}, {rect.Right(), rect.Bottom()}, dark,
               clear, dark);
    float band = rect.h * 0.12f;
    p.Triangle({rect.x, rect.Bottom()}, {rect.Right(), rect.Bottom()}, {rect.Right(), rect.Bottom() - band}, dark,
               dark, clear);
    p.Triangle({rect.x, rect.Bottom()}, {rect.Right(), rect.Bottom() - band}, {rect.x, rect.Bottom() - band}, dark,
               clear, clear);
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
}  // namespace platform
