#pragma once

#include "Painter.h"

namespace platform
{
// The backdrop behind the level: a vertical gradient of the camera's background colour with a soft tile pattern
// and a vignette. Painted once into a texture per size and colour, then copied each frame.
class BackgroundPass
{
  public:
    BackgroundPass() = default;
    ~BackgroundPass();
    BackgroundPass(const BackgroundPass&) = delete;
    BackgroundPass& operator=(const BackgroundPass&) = delete;

    void Draw(Painter& painter, const PixelRect& viewport, const Color& base);
    // Drops the cached texture (before its renderer goes away).
    void Release();

    static void Paint(Painter& painter, const PixelRect& rect, const Color& base);

  private:
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
    Color m_color{};
};
} // namespace platform
