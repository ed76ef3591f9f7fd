/*
 * Turns strings into textures through two maps, one of open fonts and one of rendered lines. Get()
 * looks for a finished line first and only on a miss asks Font() for a handle, renders a surface
 * and uploads it. Both maps stamp entries with m_frame, which EndFrame() advances, so it has to be
 * called once per frame for ageing to work. Lines are evicted there, while fonts are evicted only
 * when a new one needs room.
 */
#include "TextCache.h"

#include "platform/app/Log.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>

namespace platform
{
namespace
{
// Lines not drawn for this many frames are dropped; fonts are kept up to a count.
constexpr uint64_t LINE_LIFETIME_FRAMES = 90;
constexpr size_t MAX_FONTS = 40;
constexpr size_t MAX_LINES = 768;
} // namespace

TextCache::TextCache() = default;

TextCache::~TextCache()
{
    // Textures and fonts must go before TTF_Quit, because a font cannot be closed once the library
    // has shut down.
    Release();
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font.first);
    m_fonts.clear();
    if (m_initialised)
        TTF_Quit();
}

bool TextCache::Available()
{
    // Failure is permanent for this object: later calls stop here, so SDL_ttf is not retried and
    // the error is logged once, not every frame.
    if (m_failed)
        return false;
    if (!m_initialised)
    {
        if (TTF_Init() != 0)
        {
            m_failed = true;
            m_error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
            Log::Error("Text is not drawn: " + m_error);
            return false;
        }
        // Set before the font lookup so the destructor still balances TTF_Init when the font turns
        // out to be absent.
        m_initialised = true;
        if (FontLocator::Find(FontFace::REGULAR).empty())
        {
            m_failed = true;
            m_error = "DejaVuSans.ttf was not found (install fonts-dejavu-core or set PINFLOW_FONT_DIR)";
            Log::Error("Text is not drawn: " + m_error);
            return false;
        }
    }
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, FontFace face, int outline)
{
    if (!Available())
        return nullptr;
    // Outline is a setting on the font handle itself, so each outline width needs its own handle.
    FontKey key{static_cast<int>(face), pixelSize, outline};
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
    {
        it->second.second = m_frame;
        return it->second.first;
    }
    // When full, the font with the oldest frame stamp is closed. Lines already rendered with it
    // own their textures and stay usable.
    if (m_fonts.size() >= MAX_FONTS)
    {
        auto oldest = std::min_element(m_fonts.begin(), m_fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
        TTF_CloseFont(oldest->second.first);
        m_fonts.erase(oldest);
    }
    const std::string& path = FontLocator::Find(face);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font)
    {
        // One font that fails to open stops all further rendering, since Available() now returns
        // false. Lines already cached are still found by Get(), which searches them before asking
        // for a font.
        m_failed = true;
        m_error = "cannot open \"" + path + "\": " + TTF_GetError();
        Log::Error("Text is not drawn: " + m_error);
        return nullptr;
    }
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0)
        TTF_SetFontOutline(font, outline);
    m_fonts[key] = {font, m_frame};
    return font;
}

const TextCache::Line* TextCache::Get(SDL_Renderer* renderer, const std::string& utf8, int pixelSize, FontFace face,
                                      int outline)
{
    if (utf8.empty() || !renderer)
        return nullptr;
    // A texture belongs to the renderer that created it, so a change of renderer empties the line
    // cache.
    if (renderer != m_renderer)
    {
        Release();
        m_renderer = renderer;
    }
    // Clamping comes before the key is built, so sizes 400 and 1000 share one entry. The outline
    // is held to half the size, for example 10 at size 20.
    pixelSize = std::clamp(pixelSize, MIN_SIZE, MAX_SIZE);
    outline = std::clamp(outline, 0, pixelSize / 2);
    LineKey key{static_cast<int>(face), pixelSize, outline, utf8};
    auto it = m_lines.find(key);
    if (it != m_lines.end())
    {
        it->second.lastUsed = m_frame;
        return &it->second.line;
    }
    TTF_Font* font = Font(pixelSize, face, outline);
    if (!font)
        return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Line line{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Map nodes do not move when others are inserted, so the returned pointer survives later Get()
    // calls with the same renderer.
    auto [inserted, ok] = m_lines.emplace(std::move(key), Entry{line, m_frame});
    return &inserted->second.line;
}

SDL_Surface* TextCache::RenderSurface(const std::string& utf8, int pixelSize, FontFace face, const Color& color,
                                      int outline)
{
    if (utf8.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, MIN_SIZE, MAX_SIZE);
    outline = std::clamp(outline, 0, pixelSize / 2);
    TTF_Font* font = Font(pixelSize, face, outline);
    if (!font)
        return nullptr;
    // Rounds to nearest after clamping: 0.5 becomes 127.5 + 0.5 = 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    return TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
}

int TextCache::Ascent(int pixelSize, FontFace face)
{
    TTF_Font* font = Font(std::clamp(pixelSize, MIN_SIZE, MAX_SIZE), face, 0);
    return font ? TTF_FontAscent(font) : pixelSize;
}

int TextCache::Measure(const std::string& utf8, int pixelSize, FontFace face)
{
    // Uses the font without an outline, so an outlined line from Get() is wider than this result.
    TTF_Font* font = Font(std::clamp(pixelSize, MIN_SIZE, MAX_SIZE), face, 0);
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

void TextCache::EndFrame()
{
    // The counter moves first, so a line drawn in the frame just ended has age 1. Over the limit,
    // every line not drawn in that frame goes at once; those drawn stay, even if they alone exceed
    // MAX_LINES.
    ++m_frame;
    bool over = m_lines.size() > MAX_LINES;
    for (auto it = m_lines.begin(); it != m_lines.end();)
    {
        uint64_t age = m_frame - it->second.lastUsed;
        if (age > LINE_LIFETIME_FRAMES || (over && age > 1))
        {
            SDL_DestroyTexture(it->second.line.texture);
            it = m_lines.erase(it);
        }
        else
            ++it;
    }
}

void TextCache::Release()
{
    for (auto& [key, entry] : m_lines)
        SDL_DestroyTexture(entry.line.texture);
    m_lines.clear();
    m_renderer = nullptr;
}
} // namespace platform
