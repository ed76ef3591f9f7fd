#include "DrawCache.h"

#include "PixelBlend.h"
#include "SurfaceOps.h"
#include "ViewTransform.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Images unused for this many frames are dropped.
constexpr uint64_t IMAGE_LIFETIME_FRAMES = 120;
} // namespace

DrawCache::~DrawCache()
{
    Release();
}

void DrawCache::Release()
{
    for (auto& [owner, entry] : m_entries)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    m_entries.clear();
    m_renderer = nullptr;
}

void DrawCache::EndFrame()
{
    ++m_frame;
    m_hitsLastFrame = m_hits;
    m_paintsLastFrame = m_paints;
    m_hits = m_paints = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        if (m_frame - it->second.lastUsedFrame > IMAGE_LIFETIME_FRAMES)
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
}

void DrawCache::Draw(Drawable& drawable, DrawContext& context)
{
    Draw(&drawable, drawable.LookKey(context.view), context.view.ToPixels(drawable.DrawPosition()), context.painter,
         [&](Painter& painter) {
             DrawContext local{painter, context.view, context.time};
             drawable.Draw(local);
         });
}

DrawCache::Entry* DrawCache::Begin(const void* owner, uint64_t key, Painter& painter, bool& paintNeeded)
{
    if (painter.Sdl() != m_renderer)
    {
        Release();
        m_renderer = painter.Sdl();
    }
    // The key decides the whole look, so a new owner at a reused address with an equal key draws the same.
    Entry& entry = m_entries[owner];
    entry.lastUsedFrame = m_frame;
    entry.stableFrames = key == entry.lastKey ? entry.stableFrames + 1 : 0;
    entry.lastKey = key;
    if (entry.imageKey == key && entry.texture)
    {
        ++m_hits;
        return &entry;
    }
    if (entry.uncacheable || entry.stableFrames < SETTLE_FRAMES)
        return nullptr;
    paintNeeded = true;
    return &entry;
}

void DrawCache::Blit(const Entry& entry, Painter& painter, Vector2 anchor)
{
    Painter::DirectPixels direct;
    if (!entry.pixels.empty() && painter.BeginDirect(direct))
    {
        // Blended in memory: clear runs are skipped and opaque ones copied, where the software renderer blends
        // every pixel.
        const SDL_Rect image{direct.originX + static_cast<int>(anchor.x) + entry.offsetX,
                             direct.originY + static_cast<int>(anchor.y) + entry.offsetY, entry.width, entry.height};
        SDL_Rect area;
        if (!SDL_IntersectRect(&image, &direct.clip, &area))
            return;
        SDL_Surface* surface = direct.surface;
        for (int y = area.y; y < area.y + area.h; ++y)
        {
            const uint32_t* from = entry.pixels.data() + static_cast<size_t>((y - image.y) * entry.width) +
                                   static_cast<size_t>(area.x - image.x);
            auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                   static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)) +
                       area.x;
            PixelBlend::Over(from, to, area.w);
        }
        return;
    }
    painter.BlitTinted(entry.texture,
                       {anchor.x + static_cast<float>(entry.offsetX), anchor.y + static_cast<float>(entry.offsetY),
                        static_cast<float>(entry.width), static_cast<float>(entry.height)},
                       Color::White());
}

bool DrawCache::Store(Entry& entry, const Painter& recording, Vector2 anchor, bool keepPixels)
{
    if (recording.RecordingFailed())
    {
        entry.uncacheable = true;
        return false;
    }
    const std::vector<int>& indices = recording.CapturedIndices();
    const std::vector<SDL_Vertex>& vertices = recording.CapturedVertices();
    if (indices.empty())
        return false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const SDL_Vertex& v : vertices)
    {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    int w = static_cast<int>(std::ceil(maxX)) + 1 - x0, h = static_cast<int>(std::ceil(maxY)) + 1 - y0;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return false;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    // Filled as the frame fills triangles, so the image matches what drawing afresh shows.
    m_fill.Fill(vertices.data(), indices.data(), static_cast<int>(indices.size()), surface, {0, 0, w, h},
                -static_cast<float>(x0), -static_cast<float>(y0));
    UnpremultiplyAlpha(surface);
    SnapNearlyOpaque(surface);

    if (entry.texture && (entry.width != w || entry.height != h))
    {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture)
    {
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!entry.texture)
        {
            SDL_FreeSurface(surface);
            return false;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(entry.texture, nullptr, surface->pixels, surface->pitch);
    entry.pixels.clear();
    if (keepPixels)
    {
        entry.pixels.resize(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<size_t>(y) * static_cast<size_t>(surface->pitch)),
                        w, entry.pixels.begin() + static_cast<std::ptrdiff_t>(y * w));
    }
    SDL_FreeSurface(surface);
    entry.width = w;
    entry.height = h;
    entry.offsetX = x0 - static_cast<int>(anchor.x);
    entry.offsetY = y0 - static_cast<int>(anchor.y);
    entry.imageKey = entry.lastKey;
    ++m_paints;
    return true;
}
} // namespace platform
