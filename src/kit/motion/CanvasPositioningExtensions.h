#pragma once

#include "platform/math/Math.h"

namespace platform
{
class Camera;
class Canvas;
} // namespace platform

namespace VXGameplay
{
// Positions on a UI canvas, measured from its centre in canvas units, for points of the world, the screen and
// the viewport; and random visible world points.
class CanvasPositioningExtensions
{
  public:
    // The canvas position of a world point seen by `camera` (the main camera when none). Points behind the
    // camera are not treated apart.
    static platform::Vector3 WorldToCanvasPosition(const platform::Canvas& canvas,
                                                   const platform::Vector3& worldPosition,
                                                   const platform::Camera* camera = nullptr);
    // (0.5, 0.5) is the canvas centre; (1, 1) the top right corner.
    static platform::Vector3 ViewportToCanvasPosition(const platform::Canvas& canvas,
                                                      const platform::Vector3& viewportPosition);
    // A point in screen pixels, origin at the bottom left.
    static platform::Vector3 ScreenToCanvasPosition(const platform::Canvas& canvas,
                                                    const platform::Vector3& screenPosition);
    // A random world point under the main camera's view (uniform for an orthographic camera), with z = zPos.
    static platform::Vector3 GetRandomVisableWorldPoint(float zPos = 0.0f);
};
} // namespace VXGameplay
