#pragma once

#include "PixelRect.h"

#include "platform/scene/Camera.h"

namespace platform
{
// Fitting a fixed-aspect game area into a window, and camera viewports into that area.
struct Letterbox
{
    // The portrait game area the window keeps: width / height.
    static constexpr float GAME_ASPECT = 9.0f / 16.0f;

    // The largest centred rectangle of the given aspect inside outerWidth x outerHeight, in whole pixels.
    static PixelRect FitAspect(int outerWidth, int outerHeight, float aspect = GAME_ASPECT);
    // A camera's normalised viewport (origin at the bottom left) as pixels of an area (origin at the top left),
    // clipped to the area and rounded to whole pixels.
    static PixelRect ViewportPixels(const Camera::ViewportRect& rect, int areaWidth, int areaHeight);
};
} // namespace platform
