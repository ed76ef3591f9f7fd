#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace platform
{
// Sprite textures for the UI and the world: PNG files under assets/Resources ("Sprites/Star" is
// Resources/Sprites/Star.png) and the built-in sprites ("Builtin/Gear", see BuiltinSprites), painted at a size
// near the one they are drawn at.
class ImageCache
{
  public:
    struct Image
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The sprite's texture, or null when there is no such sprite (logged once per name). `drawnPixels` is the
    // larger side it will be drawn at; built-in sprites are painted to fit it.
    const Image* Get(SDL_Renderer* renderer, const std::string& sprite, float drawnPixels);
    // Whether a sprite name can be drawn (a PNG file or a built-in), without loading it.
    static bool Exists(const std::string& sprite);
    // Drops every texture (before their renderer goes away).
    void Release();

  private:
    const Image* Store(const std::pair<std::string, int>& key, SDL_Surface* surface);
    // The PNG file of a sprite name (empty: none), looked up once per name and assets folder: a look-up asks the
    // file system, which costs more than drawing the sprite.
    const std::string& FileOf(const std::string& sprite);

    std::map<std::pair<std::string, int>, Image> m_images; // by name and painted size (0 for files)
    std::set<std::string> m_missing;
    std::map<std::string, std::string> m_files;
    std::string m_filesRoot;
    SDL_Renderer* m_renderer = nullptr;
};
} // namespace platform
