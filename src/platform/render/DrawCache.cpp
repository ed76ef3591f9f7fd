/*
 * Draws things from kept copies of what they drew before. Begin looks up the owner's entry and
 * decides between reusing its image, painting a new one and drawing directly. For a new one, the
 * Draw template records the drawing and passes it to Store, and Blit then puts the kept result on
 * the target. Fragment layers serve painters that can write pixels directly, textures the others.
 * EndFrame must run once a frame, as it advances the count by which unused entries age.
 */
#include "DrawCache.h"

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

void DestroyImage(SDL_Texture*& texture)
{
    if (texture)
        SDL_DestroyTexture(texture);
    texture = nullptr;
}

// The whole pixels a recording's triangles touch, moved by (ox, oy), with a pixel to spare on each side for soft
// edges. Positions are clamped first so a stray huge vertex cannot overflow the conversion to int.
SDL_Rect PixelBounds(const std::vector<SDL_Vertex>& vertices, float ox, float oy)
{
    // With no vertices the bounds stay inside out and the width and height come out negative,
    // which both callers turn away.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const SDL_Vertex& v : vertices)
    {
        minX = std::min(minX, v.position.x + ox);
        minY = std::min(minY, v.position.y + oy);
        maxX = std::max(maxX, v.position.x + ox);
        maxY = std::max(maxY, v.position.y + oy);
    }
    const float limit = static_cast<float>(1 << 24);
    minX = std::clamp(minX, -limit, limit), minY = std::clamp(minY, -limit, limit);
    maxX = std::clamp(maxX, -limit, limit), maxY = std::clamp(maxY, -limit, limit);
    // Positions from 10.2 to 20.5 give x0 = 9 and x1 = 22, a width of 13.
    const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 1, y1 = static_cast<int>(std::ceil(maxY)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

DrawCache::~DrawCache()
{
    Release();
}

void DrawCache::Release()
{
    for (auto& [owner, entry] : m_entries)
        DestroyImage(entry.texture);
    m_entries.clear();
    m_renderer = nullptr;
}

void DrawCache::SetEnabled(bool enabled)
{
    if (!enabled)
        Release();
    m_enabled = enabled;
}

void DrawCache::EndFrame()
{
    ++m_frame;
    m_hitsLastFrame = m_hits;
    m_paintsLastFrame = m_paints;
    m_hits = m_paints = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        // An entry last used in frame 10 goes when the count reaches 131, as 131 - 10 = 121.
        if (m_frame - it->second.lastUsedFrame > IMAGE_LIFETIME_FRAMES)
        {
            DestroyImage(it->second.texture);
            it = m_entries.erase(it);
        }
        else
            ++it;
    }
}

void DrawCache::Draw(Drawable& drawable, DrawContext& context)
{
    // A key of 0 must stay 0: hashing the place into it would make a drawing that must not be kept
    // look cacheable.
    uint64_t key = drawable.LookKey(context.view);
    if (key != 0 && context.painter.CanWriteDirectly())
    {
        // The look key holds the placement's linear part; the position and the view complete it, so kept
        // fragments are reused only where the drawing's inputs are bit for bit the same.
        LookHash placed;
        placed.Add(key).Add(drawable.DrawPosition());
        context.view.AddTo(placed);
        key = placed.Value();
    }
    Draw(drawable.DrawSequence(), key, context.view.ToPixels(drawable.DrawPosition()), context.painter,
         [&](Painter& painter) {
             // The painter passed in is either the recorder or the real one, so the context is
             // rebuilt around it.
             DrawContext local{painter, context.view, context.time};
             drawable.Draw(local);
         });
}

// Opacity is part of the key because the recorder paints with it, which bakes it into the image.
// For textures the anchor is passed as (0, 0), which lets a moving thing keep its image.
uint64_t DrawCache::PlacedKey(uint64_t key, Vector2 anchor, float opacity)
{
    return LookHash().Add(key).Add(anchor).Add(Vector2{opacity, 0.0f}).Value();
}

DrawCache::Entry* DrawCache::Begin(uint64_t owner, uint64_t key, Painter& painter, bool& paintNeeded)
{
    // Textures belong to the renderer that made them, so a change of renderer drops every entry
    // before new ones are made.
    if (painter.Sdl() != m_renderer)
    {
        Release();
        m_renderer = painter.Sdl();
    }
    Entry& entry = m_entries[owner];
    entry.lastUsedFrame = m_frame;
    // Counts calls with an unchanged key: the first gives 0, the second 1 and the third 2, which
    // reaches SETTLE_FRAMES and asks for a painting.
    entry.stableFrames = key == entry.lastKey ? entry.stableFrames + 1 : 0;
    entry.lastKey = key;
    // Tested before the settling count, so a thing that returns to its kept look is drawn from the
    // image at once. The texture or layers must be checked too, because a failed Store leaves the
    // old imageKey behind.
    if (entry.imageKey == key && (entry.texture || entry.hasLayers))
    {
        ++m_hits;
        return &entry;
    }
    if (entry.uncacheableKey == key || entry.stableFrames < SETTLE_FRAMES)
        return nullptr;
    paintNeeded = true;
    return &entry;
}

bool DrawCache::Blit(Entry& entry, Painter& painter, Vector2 anchor)
{
    if (entry.hasLayers)
    {
        Painter::DirectPixels direct;
        // Layers hold absolute target pixels, so the anchor isn't used and a different viewport
        // origin means drawing afresh. The clip is applied while blending and so isn't part of
        // what is kept.
        if (!painter.BeginDirect(direct) || direct.originX != entry.originX || direct.originY != entry.originY)
            return false;
        entry.layers.BlendOver(direct.surface, direct.clip);
        return true;
    }
    painter.BlitTinted(entry.texture,
                       {anchor.x + static_cast<float>(entry.offsetX), anchor.y + static_cast<float>(entry.offsetY),
                        static_cast<float>(entry.width), static_cast<float>(entry.height)},
                       Color::White());
    return true;
}

bool DrawCache::Store(Entry& entry, const Painter& recording, Vector2 anchor, Painter& painter)
{
    DestroyImage(entry.texture);
    entry.hasLayers = false;
    entry.layers.Reset({0, 0, 0, 0});
    if (recording.RecordingFailed())
    {
        // Remembered so that Begin stops asking for this look; otherwise it would be recorded in
        // vain on each draw.
        entry.uncacheableKey = entry.lastKey;
        return false;
    }
    if (recording.CapturedIndices().empty())
        return false;
    const bool stored =
        painter.CanWriteDirectly() ? StoreLayers(entry, recording, painter) : StoreTexture(entry, recording, anchor);
    if (!stored)
        return false;
    entry.imageKey = entry.lastKey;
    ++m_paints;
    return true;
}

bool DrawCache::StoreLayers(Entry& entry, const Painter& recording, Painter& painter)
{
    Painter::DirectPixels direct;
    if (!painter.BeginDirect(direct))
        return false;
    const std::vector<SDL_Vertex>& vertices = recording.CapturedVertices();
    const std::vector<int>& indices = recording.CapturedIndices();
    // Bounds of the positions as the fill sees them (moved by the viewport's origin), one pixel wider.
    const float ox = static_cast<float>(direct.originX), oy = static_cast<float>(direct.originY);
    const SDL_Rect bounds = PixelBounds(vertices, ox, oy);
    if (bounds.w > MAX_SIDE || bounds.h > MAX_SIDE)
        return false;
    // Nothing outside the target is ever drawn, so the layers need not hold it.
    const SDL_Rect whole{0, 0, direct.surface->w, direct.surface->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&bounds, &whole, &area))
        return false;
    entry.layers.Reset(area);
    if (!m_fill.Fill(vertices.data(), indices.data(), static_cast<int>(indices.size()), entry.layers, ox, oy))
    {
        // Too many soft edges overlap to keep: this look is drawn afresh.
        entry.layers.Reset({0, 0, 0, 0});
        entry.uncacheableKey = entry.lastKey;
        return false;
    }
    entry.layers.Seal();
    entry.hasLayers = true;
    entry.originX = direct.originX;
    entry.originY = direct.originY;
    return true;
}

bool DrawCache::StoreTexture(Entry& entry, const Painter& recording, Vector2 anchor)
{
    const std::vector<SDL_Vertex>& vertices = recording.CapturedVertices();
    const std::vector<int>& indices = recording.CapturedIndices();
    const SDL_Rect bounds = PixelBounds(vertices, 0.0f, 0.0f);
    const int x0 = bounds.x, y0 = bounds.y, w = bounds.w, h = bounds.h;
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return false;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    // Filled as the frame fills triangles, so the image matches what drawing afresh shows.
    m_fill.Fill(vertices.data(), indices.data(), static_cast<int>(indices.size()), surface, {0, 0, w, h},
                -static_cast<float>(x0), -static_cast<float>(y0));
    // SDL_BLENDMODE_BLEND multiplies the colour by alpha itself, so premultiplied pixels would
    // darken the soft edges.
    UnpremultiplyAlpha(surface);
    SnapNearlyOpaque(surface);
    entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (entry.texture)
    {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(entry.texture, nullptr, surface->pixels, surface->pitch);
    }
    SDL_FreeSurface(surface);
    if (!entry.texture)
        return false;
    entry.width = w;
    entry.height = h;
    // The anchor is already a whole number here, so the casts lose nothing. Painted at anchor 100
    // with bounds starting at 88, the offset is -12; at anchor 140 the image then lands at 128.
    entry.offsetX = x0 - static_cast<int>(anchor.x);
    entry.offsetY = y0 - static_cast<int>(anchor.y);
    return true;
}
} // namespace platform
