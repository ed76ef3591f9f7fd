/*
 * Reads drawn frames back from an SDL renderer and provides the in-memory target used without a
 * window. SavePng goes through CaptureGameArea, which copies the game area into a tightly packed
 * pixel list, while ReadPixel fetches a single pixel on its own. An OffscreenTarget pairs a
 * surface with a software renderer drawing into it, so Pixels() and the renderer share the same
 * memory.
 */
#include "RenderTarget.h"

#include "PngFile.h"
#include "RenderSystem.h"

#include "platform/scene/Engine.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace platform
{
RenderTarget::~RenderTarget()
{
    // The derived part is already gone here; for an OffscreenTarget this is the second call, after
    // the one in its own destructor.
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

bool RenderTarget::CaptureGameArea(std::vector<uint32_t>& pixels, int& width, int& height, std::string& error) const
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
    if (rect.w <= 0 || rect.h <= 0)
    {
        error = "nothing to capture: the game area is empty";
        return false;
    }
    pixels.resize(static_cast<size_t>(rect.w) * static_cast<size_t>(rect.h));
    // SDL clips a read to the current viewport and leaves the rest of the buffer untouched, so the
    // viewport is widened to the whole output. It is put back before the result is checked, so a
    // failed read restores it too.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderSetViewport(renderer, nullptr);
    int rc = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rect.w * 4);
    SDL_RenderSetViewport(renderer, &viewport);
    if (rc != 0)
    {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    // Screenshots are opaque whatever the drawing left in the alpha channel.
    for (uint32_t& p : pixels)
        p |= 0xFF000000u;
    // The size is written on success only, whereas `pixels` may already be resized when the read
    // fails.
    width = rect.w;
    height = rect.h;
    return true;
}

bool RenderTarget::SavePng(const std::string& path, std::string& error) const
{
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    return CaptureGameArea(pixels, width, height, error) &&
           PngFile::Write(path, pixels.data(), width, height, width, error);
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
    // Stays 0 if the read fails. Unlike in CaptureGameArea, the alpha is returned as drawn.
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
        // The renderer stays null, which makes Valid() false.
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer)
        m_error = std::string("cannot create the software renderer: ") + SDL_GetError();
}

OffscreenTarget::~OffscreenTarget()
{
    ForgetThisTarget();
    // The renderer goes before the surface because it draws into that memory.
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Present()
{
    // SDL may queue draw commands; flushing makes them reach the surface before Pixels() is read
    // directly.
    if (m_renderer)
        SDL_RenderFlush(m_renderer);
}
} // namespace platform
