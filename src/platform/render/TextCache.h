#pragma once

#include "FontLocator.h"

#include "platform/math/Math.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace platform
{
// Lines of text rendered with SDL_ttf into white textures (tinted when drawn), kept while they are in use.
// Sizes are whole pixels. Kerning is off so widths match the UI toolkit's text metrics.
class TextCache
{
  public:
    struct Line
    {
        SDL_Texture* texture = nullptr;
        int width = 0; // pixels, including any outline
        int height = 0;
    };

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when SDL_ttf or the font is missing; Error() says why. Text is then not drawn.
    bool Available();
    const std::string& Error() const
    {
        return m_error;
    }

    // One line of UTF-8 text; `outline` grows every glyph by that many pixels (for outlined labels).
    // Null for empty text or when it cannot be rendered. Valid until EndFrame() evicts it or the renderer changes.
    const Line* Get(SDL_Renderer* renderer, const std::string& utf8, int pixelSize, FontFace face, int outline = 0);
    // Distance from the top of a rendered line to its baseline, pixels.
    int Ascent(int pixelSize, FontFace face);
    // Width of a line without rendering it, pixels.
    int Measure(const std::string& utf8, int pixelSize, FontFace face);

    // One line rendered in a colour into a new surface the caller frees; null when it cannot be rendered.
    SDL_Surface* RenderSurface(const std::string& utf8, int pixelSize, FontFace face, const Color& color,
                               int outline = 0);

    // Ages entries; lines unused for a while are dropped.
    void EndFrame();
    // Drops every texture (before their renderer goes away).
    void Release();
    size_t CachedLines() const
    {
        return m_lines.size();
    }

    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 400;

  private:
    TTF_Font* Font(int pixelSize, FontFace face, int outline);

    struct Entry
    {
        Line line;
        uint64_t lastUsed = 0;
    };
    using FontKey = std::tuple<int, int, int>;              // face, size, outline
    using LineKey = std::tuple<int, int, int, std::string>; // face, size, outline, text
    std::map<FontKey, std::pair<TTF_Font*, uint64_t>> m_fonts;
    std::map<LineKey, Entry> m_lines;
    SDL_Renderer* m_renderer = nullptr;
    uint64_t m_frame = 1;
    bool m_initialised = false;
    bool m_failed = false;
    std::string m_error;
};
} // namespace platform
