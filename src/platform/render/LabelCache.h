#pragma once

#include "FontLocator.h"

#include "platform/math/Math.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform
{
class TextCache;

// Whole labels (every run of a text and the copies its shadow or outline adds) composed into one image, so a
// label costs one copy a frame however many runs and effects it has. Labels unused for a while are dropped.
class LabelCache
{
  public:
    struct Piece
    {
        std::string text;
        int size = 14; // pixels
        FontFace face = FontFace::REGULAR;
        Color color = Color::White();
        Vector2 leftBaseline{0.0f, 0.0f}; // target pixels
    };
    struct Label
    {
        SDL_Texture* texture = nullptr;
        float x = 0.0f, y = 0.0f; // top left, target pixels
        int width = 0, height = 0;
    };

    explicit LabelCache(TextCache& text) : m_text(text)
    {
    }
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The composed label, placed for these pieces; null when there is nothing to show.
    const Label* Get(SDL_Renderer* renderer, const std::vector<Piece>& pieces);
    void EndFrame();
    void Release();
    size_t Size() const
    {
        return m_labels.size();
    }

  private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        int offsetX = 0, offsetY = 0; // top left from the whole-pixel anchor
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    bool Compose(Entry& entry, const std::vector<Piece>& pieces, Vector2 anchor);

    TextCache& m_text;
    std::map<uint64_t, Entry> m_labels;
    SDL_Renderer* m_renderer = nullptr;
    uint64_t m_frame = 1;
    Label m_result;
};
} // namespace platform
