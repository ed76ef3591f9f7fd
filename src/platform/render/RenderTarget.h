#pragma once

#include "PixelRect.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform
{
// Something the render system draws into: a window or an offscreen image.
class RenderTarget
{
  public:
    virtual ~RenderTarget();
    virtual SDL_Renderer* Sdl() const = 0;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The part of the output the game uses (the rest shows bars); the whole output unless a window letterboxes.
    virtual PixelRect GameArea() const;
    // Shows the drawn frame (a window flips; an offscreen image just finishes drawing).
    virtual void Present() = 0;
    // The image the renderer draws into, when it is one in memory that drawing may also write directly; else null.
    virtual SDL_Surface* Pixels() const
    {
        return nullptr;
    }

    // Writes the game area of the last drawn frame as a PNG; false with a reason when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;
    // The game area of the last drawn frame, opaque 0xFFRRGGBB by rows; false with a reason when it cannot be read.
    bool CaptureGameArea(std::vector<uint32_t>& pixels, int& width, int& height, std::string& error) const;
    // The colour of one pixel of the output, 0xAARRGGBB; 0 outside it.
    uint32_t ReadPixel(int x, int y) const;

  protected:
    // Derived targets call this first in their destructor, while their renderer still exists, so the render
    // system drops the textures it made for it.
    void ForgetThisTarget();
};

// A software-rendered image of a fixed size, for headless screenshots, tests and benchmarks.
class OffscreenTarget final : public RenderTarget
{
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Valid() const
    {
        return m_renderer != nullptr;
    }
    const std::string& Error() const
    {
        return m_error;
    }
    SDL_Renderer* Sdl() const override
    {
        return m_renderer;
    }
    int Width() const override
    {
        return m_width;
    }
    int Height() const override
    {
        return m_height;
    }
    void Present() override;
    SDL_Surface* Pixels() const override
    {
        return m_surface;
    }

  private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_error;
};
} // namespace platform
