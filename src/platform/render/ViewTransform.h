#pragma once

#include "PixelRect.h"

#include "platform/math/Math.h"

namespace platform
{
class Camera;
class LookHash;

// Maps world points to target pixels for one camera drawing into one viewport rectangle.
class ViewTransform
{
  public:
    ViewTransform() = default;
    ViewTransform(const Camera& camera, const PixelRect& viewport);
    // A plain orthographic view centred on `center`, showing `halfHeight` world units above and below it.
    static ViewTransform Orthographic(Vector2 center, float halfHeight, const PixelRect& viewport);

    Vector2 ToPixels(const Vector3& world) const;
    Vector2 ToPixels(Vector2 world) const
    {
        return ToPixels(Vector3(world, 0.0f));
    }
    Vector3 ToWorld(Vector2 pixels, float depth = 0.0f) const;
    // Depth of a world point in front of the camera (larger is farther).
    float Depth(const Vector3& world) const;
    // Pixels per world unit at a depth (constant for orthographic views).
    float PixelsPerUnit(float depth = 1.0f) const;
    const PixelRect& Viewport() const
    {
        return m_viewport;
    }
    // Everything that decides where a world point lands, for draw cache keys.
    void AddTo(LookHash& hash) const;

  private:
    Vector3 m_position{0.0f};
    Vector3 m_right{1, 0, 0};
    Vector3 m_up{0, 1, 0};
    Vector3 m_forward{0, 0, 1};
    bool m_orthographic = true;
    float m_halfHeight = 5.0f; // orthographic
    float m_tanHalfFov = 0.577f;
    PixelRect m_viewport{0, 0, 1, 1};
};
} // namespace platform
