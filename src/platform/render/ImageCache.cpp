/*
 * Turns sprite names into SDL textures, kept by name and painted size. Get tries a stored file
 * image, then the file that FileOf finds, then a built-in painted at the size from PaintSize;
 * Store uploads the surface and records the result. Failures are recorded too, as images without a
 * texture, so they are not retried while the renderer stays the same. The textures belong to one
 * renderer, and a call with another drops them all first.
 */
#include "ImageCache.h"

#include "BuiltinSprites.h"

#include "platform/app/Log.h"
#include "platform/data/Resources.h"

#include <SDL2/SDL_image.h>
#include <algorithm>

#include <cmath>
#include <filesystem>

namespace platform
{
namespace
{
// The file of a sprite name inside the assets folder; empty when the name is unsafe or has no file.
std::string SpriteFile(const std::string& sprite)
{
    std::string relative = "Resources/" + sprite;
    // The ending is optional but case-sensitive: "Star" and "Star.png" name the same file, while
    // "Star.PNG" becomes "Star.PNG.png".
    if (relative.size() < 4 || relative.compare(relative.size() - 4, 4, ".png") != 0)
        relative += ".png";
    std::string absolute;
    std::error_code ec;
    if (!Resources::ResolvePath(relative, absolute) || !std::filesystem::is_regular_file(absolute, ec))
        return {};
    return absolute;
}

// Built-in sprites are painted at power-of-two sizes so a sprite drawn at slowly changing sizes is not repainted.
int PaintSize(float drawnPixels)
{
    // Drawn at 100 pixels, a sprite needs 120 and is painted at 128; at 600 the limit holds it at
    // 512.
    int size = 32;
    while (size < 512 && static_cast<float>(size) < drawnPixels * 1.2f)
        size *= 2;
    return size;
}
} // namespace

ImageCache::~ImageCache()
{
    Release();
}

void ImageCache::Release()
{
    // Images hold plain pointers, so the textures must be destroyed before the map is cleared.
    for (auto& [key, image] : m_images)
        if (image.texture)
            SDL_DestroyTexture(image.texture);
    m_images.clear();
    m_renderer = nullptr;
}

bool ImageCache::Exists(const std::string& sprite)
{
    return !sprite.empty() && (BuiltinSprites::IsBuiltin(sprite) || !SpriteFile(sprite).empty());
}

// Takes over the surface and frees it; a null surface is stored as an image without a texture.
const ImageCache::Image* ImageCache::Store(const std::pair<std::string, int>& key, SDL_Surface* surface)
{
    Image image;
    if (surface)
    {
        image.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        image.width = surface->w;
        image.height = surface->h;
        SDL_FreeSurface(surface);
        if (image.texture)
        {
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
        }
    }
    // An existing key would keep its old image, so callers look the key up first. Map entries do
    // not move, so the returned pointer lasts until Release.
    auto [it, inserted] = m_images.emplace(key, image);
    return it->second.texture ? &it->second : nullptr;
}

const std::string& ImageCache::FileOf(const std::string& sprite)
{
    // Paths found under another assets folder no longer apply, so a changed root empties the
    // table.
    if (m_filesRoot != Resources::Root())
    {
        m_files.clear();
        m_filesRoot = Resources::Root();
    }
    auto it = m_files.find(sprite);
    if (it == m_files.end())
        it = m_files.emplace(sprite, SpriteFile(sprite)).first;
    return it->second;
}

const ImageCache::Image* ImageCache::Get(SDL_Renderer* renderer, const std::string& sprite, float drawnPixels)
{
    if (sprite.empty() || !renderer || m_missing.count(sprite))
        return nullptr;
    if (renderer != m_renderer)
    {
        Release();
        m_renderer = renderer;
    }
    // A file of the name wins over a built-in, so a project can replace the built-in look with its own art.
    std::pair<std::string, int> fileKey{sprite, 0};
    // Size 0 cannot clash with a painted size, as those start at 32. A file that failed to load
    // gives null here and does not fall through to a built-in.
    if (auto it = m_images.find(fileKey); it != m_images.end())
        return it->second.texture ? &it->second : nullptr;
    const std::string& file = FileOf(sprite);
    if (!file.empty())
    {
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface)
            Log::Warning("Sprite \"" + sprite + "\" cannot be read (" + IMG_GetError() + "): drawn as a plain colour");
        return Store(fileKey, surface);
    }
    if (BuiltinSprites::IsBuiltin(sprite))
    {
        std::pair<std::string, int> key{sprite, PaintSize(drawnPixels)};
        if (auto it = m_images.find(key); it != m_images.end())
            return it->second.texture ? &it->second : nullptr;
        return Store(key, BuiltinSprites::Paint(sprite, key.second));
    }
    // From now on the check at the top returns early for this name, which keeps the warning to
    // one.
    m_missing.insert(sprite);
    Log::Warning("Sprite \"" + sprite + "\" not found: drawn as a plain colour");
    return nullptr;
}
} // namespace platform
