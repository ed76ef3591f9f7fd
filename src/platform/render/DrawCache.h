#pragma once

#include "Drawable.h"
#include "FragmentLayers.h"
#include "Painter.h"
#include "TriangleFill.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>

namespace platform
{
// Keeps what still things drew and draws that again instead of drawing them afresh: walls, rocks, doors, resting
// characters and UI cards cost one copy a frame. A thing is cached once its look key (its look and the linear
// part of its placement) has stayed the same for a few frames.
//
// Into pixels in memory (headless frames, screenshots) the drawing is kept as its fragments (FragmentLayers) and
// reused only where it lies exactly where it was painted, so a frame is the same bit for bit with the cache and
// without, whatever the cache holds. Through a renderer the drawing is kept as one texture with straight alpha,
// moved by whole pixels with the thing; its soft edges may differ from a fresh drawing by a level or two.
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
    // `anchor` (target pixels) where it is. `owner` names the thing for as long as it lives and is never given to
    // another (an address is: a new thing at a freed one would inherit the old one's image).
    template <class Paint> void Draw(uint64_t owner, uint64_t key, Vector2 anchor, Painter& painter, Paint&& paint);

    // Drops images of things not drawn for a while.
    void EndFrame();
    // Drops every image (before their renderer goes away).
    void Release();
    // Off: everything is drawn afresh every frame (to compare, or to measure what the cache saves).
    void SetEnabled(bool enabled);
    bool Enabled() const
    {
        return m_enabled;
    }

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
        uint64_t uncacheableKey = 0; // a look whose drawing cannot be kept
        uint64_t lastUsedFrame = 0;
        // Through a renderer: a texture placed from the whole-pixel anchor.
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0;
        // Into memory: the fragments, in target pixels, for the viewport origin they were painted under.
        FragmentLayers layers;
        bool hasLayers = false;
        int originX = 0, originY = 0;
    };

    // The entry to draw from, or null when the thing must be drawn directly this frame; `paintNeeded` asks for
    // Store() with a recording first.
    Entry* Begin(uint64_t owner, uint64_t key, Painter& painter, bool& paintNeeded);
    bool Store(Entry& entry, const Painter& recording, Vector2 anchor, Painter& painter);
    bool StoreLayers(Entry& entry, const Painter& recording, Painter& painter);
    bool StoreTexture(Entry& entry, const Painter& recording, Vector2 anchor);
    // False when the entry cannot be drawn into this painter (it must draw afresh).
    bool Blit(Entry& entry, Painter& painter, Vector2 anchor);
    static uint64_t PlacedKey(uint64_t key, Vector2 anchor, float opacity);

    std::map<uint64_t, Entry> m_entries;
    SDL_Renderer* m_renderer = nullptr;
    uint64_t m_frame = 1;
    int m_hits = 0, m_paints = 0;
    int m_hitsLastFrame = 0, m_paintsLastFrame = 0;
    bool m_enabled = true;
    TriangleFill m_fill;
};

template <class Paint>
void DrawCache::Draw(uint64_t owner, uint64_t key, Vector2 anchor, Painter& painter, Paint&& paint)
{
    const bool exact = painter.CanWriteDirectly();
    // Fragments are kept only for the exact place they were painted at; a texture moves by whole pixels.
    anchor = exact ? anchor : Vector2{std::floor(anchor.x), std::floor(anchor.y)};
    bool paintNeeded = false;
    Entry* entry = nullptr;
    if (key != 0 && m_enabled && !painter.Recording())
        entry = Begin(owner, PlacedKey(key, exact ? anchor : Vector2{0, 0}, painter.Opacity()), painter, paintNeeded);
    if (entry && paintNeeded)
    {
        Painter recorder(nullptr);
        recorder.SetOpacity(painter.Opacity());
        paint(recorder);
        if (!Store(*entry, recorder, anchor, painter))
            entry = nullptr;
    }
    if (!entry || !Blit(*entry, painter, anchor))
        paint(painter);
}
} // namespace platform
