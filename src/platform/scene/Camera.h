#pragma once

#include "Component.h"

#include "platform/math/Math.h"

namespace platform
{
// A camera looking along its node's forward axis. The viewport rect is normalised to the screen.
class Camera final : public Component
{
  public:
    bool m_orthographic = true;
    float m_orthographicSize = 5.0f; // half the visible height, in world units
    float m_fieldOfView = 60.0f;     // vertical, degrees
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    struct ViewportRect
    {
        float x = 0, y = 0, width = 1, height = 1;
    } m_rect;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;
    Ray ScreenPointToRay(const Vector3& pixels) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& pixels) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // z of the argument is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& pixels) const;
    // z of the result is the distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};
} // namespace platform
