#include "RenderTarget.h"

#include "RenderSystem.h"

#include "platform/scene/Engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

namespace platform
{
RenderTarget::~RenderTarget()
{
    ForgetThisTarget();
}

void RenderTarget::ForgetThisTarget()
{
    // Textures made for this target die with its renderer; the render system must not touch them afterwards.
    if (RenderSystem* system = RenderSystem::Find())
        system->ForgetTarget(this);
}

PixelRect RenderTarget::GameArea() const
{
    return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

bool RenderTarget::SavePng(const std::string& path, std::string& error) const
{
    SDL_Renderer* renderer = Sdl();
    if (!renderer)
    {
        error = "nothing to capture: no renderer";
        return false;
    }
    PixelRect area = GameArea();
    SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                  static_cast<int>(area.h)};
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, rect.w, rect.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
    {
        error = std::string("cannot allocate the screenshot: ") + SDL_GetError();
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    int rc = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    SDL_RenderSetViewport(renderer, &viewport);
    if (rc != 0)
    {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    // Screenshots are opaque whatever the drawing left in the alpha channel.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* pixels = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x)
            pixels[y * (shot->pitch / 4) + x] |= 0xFF000000u;
    rc = IMG_SavePNG(shot, path.c_str());
    SDL_FreeSurface(shot);
    if (rc != 0)
    {
        error = "cannot write \"" + path + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

uint32_t RenderTarget::ReadPixel(int x, int y) const
{
    SDL_Renderer* renderer = Sdl();
    if (!renderer || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_Rect rect{x, y, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_RenderSetViewport(renderer, &viewport);
    return pixel;
}

OffscreenTarget::OffscreenTarget(int width, int height) : m_width(width), m_height(height)
{
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface)
    {
        m_error = std::string("cannot allocate a ") + std::to_string(width) + "x" + std::to_string(height) +
                  " image: " + SDL_GetError();
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer)
        m_error = std::string("cannot create the software renderer: ") + SDL_GetError();
}

OffscreenTarget::~OffscreenTarget()
{
    ForgetThisTarget();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Present()
{
    if (m_renderer)
        SDL_RenderFlush(m_renderer);
}
} // namespace platform
