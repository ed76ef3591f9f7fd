#pragma once

#include "Drawable.h"
#include "Painter.h"
#include "TriangleFill.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace platform
{
// Keeps what still things drew as images and copies those instead of drawing them again: walls, rocks, doors,
// resting characters and UI cards cost one copy a frame. A thing is cached once its look key (its look and the
// linear part of its placement) has stayed the same for a few frames; moving by whole pixels keeps the image,
// any other change draws afresh until it settles again. Images are painted in software with straight alpha, so
// they blend like the triangles they replace on every renderer.
class DrawCache
{
  public:
    // Frames a look must stay the same before it is painted into an image.
    static constexpr int SETTLE_FRAMES = 2;
    // Larger drawings are not cached.
    static constexpr int MAX_SIDE = 2048;

    DrawCache() = default;
    ~DrawCache();
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    // A world drawable, placed by its DrawPosition().
    void Draw(Drawable& drawable, DrawContext& context);
    // Anything drawn with a painter: `paint(Painter&)` draws it; `key` says how it looks (0: never cache) and
    // `anchor` (target pixels) where it is. `owner` tells apart things that look alike.
    template <class Paint> void Draw(const void* owner, uint64_t key, Vector2 anchor, Painter& painter, Paint&& paint);

    // Drops images of things not drawn for a while.
    void EndFrame();
    // Drops every image (before their renderer goes away).
    void Release();

    int HitsLastFrame() const
    {
        return m_hitsLastFrame;
    }
    int PaintsLastFrame() const
    {
        return m_paintsLastFrame;
    }
    size_t Entries() const
    {
        return m_entries.size();
    }

  private:
    struct Entry
    {
        uint64_t lastKey = 0;
        int stableFrames = 0;
        uint64_t imageKey = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0; // image's top left from the whole-pixel anchor
        uint64_t lastUsedFrame = 0;
        bool uncacheable = false;     // its drawing cannot be recorded
        std::vector<uint32_t> pixels; // the image in memory, for painters that write pixels directly
    };

    // The entry to draw from, or null when the thing must be drawn directly this frame; `paintNeeded` asks for
    // Store() with a recording first.
    Entry* Begin(const void* owner, uint64_t key, Painter& painter, bool& paintNeeded);
    bool Store(Entry& entry, const Painter& recording, Vector2 anchor, bool keepPixels);
    void Blit(const Entry& entry, Painter& painter, Vector2 anchor);

    std::map<const void*, Entry> m_entries;
    SDL_Renderer* m_renderer = nullptr;
    uint64_t m_frame = 1;
    int m_hits = 0, m_paints = 0;
    int m_hitsLastFrame = 0, m_paintsLastFrame = 0;
    TriangleFill m_fill;
};

template <class Paint>
void DrawCache::Draw(const void* owner, uint64_t key, Vector2 anchor, Painter& painter, Paint&& paint)
{
    anchor = {std::floor(anchor.x), std::floor(anchor.y)};
    bool paintNeeded = false;
    Entry* entry = key != 0 && !painter.Recording() ? Begin(owner, key, painter, paintNeeded) : nullptr;
    if (entry && paintNeeded)
    {
        Painter recorder(nullptr);
        paint(recorder);
        if (!Store(*entry, recorder, anchor, painter.CanWriteDirectly()))
            entry = nullptr;
    }
    if (!entry)
    {
        paint(painter);
        return;
    }
    Blit(*entry, painter, anchor);
}
} // namespace platform
