/*
 * Converts points between screen pixels, viewport coordinates and world space, and turns screen
 * positions into rays. Viewport coordinates run from 0 to 1 across the camera's rect and are the
 * common middle step: the screen functions chain a pixel conversion with a viewport one. The world
 * conversions use the node's position and axes, and must share one half-height formula to stay
 * inverses of each other. Nothing is cached, so a changed field, node or screen size shows in the
 * next call.
 */
#include "Camera.h"

#include "Engine.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

#include <cmath>

namespace platform
{
Camera* Camera::Main()
{
    // Remembers the fallback while the search for a tagged camera goes on; stays null when no
    // camera is active.
    Camera* first = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>())
    {
        if (!c->IsActiveAndEnabled())
            continue;
        if (c->GetNode().tag == "MainCamera")
            return c;
        if (!first)
            first = c;
    }
    return first;
}

float Camera::PixelWidth() const
{
    return static_cast<float>(Screen::width) * m_rect.width;
}
float Camera::PixelHeight() const
{
    return static_cast<float>(Screen::height) * m_rect.height;
}

float Camera::Aspect() const
{
    float h = PixelHeight();
    // A rect or screen with no height yields a square aspect instead of a division by zero.
    return h > 0.0f ? PixelWidth() / h : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& pixels) const
{
    float x0 = m_rect.x * static_cast<float>(Screen::width);
    float y0 = m_rect.y * static_cast<float>(Screen::height);
    // On a screen 800 wide, a rect with x 0.5 and width 0.5 starts at pixel 400 and spans 400, so
    // pixel 600 maps to 0.5.
    return {(pixels.x - x0) / PixelWidth(), (pixels.y - y0) / PixelHeight(), pixels.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    float x0 = m_rect.x * static_cast<float>(Screen::width);
    float y0 = m_rect.y * static_cast<float>(Screen::height);
    return {x0 + viewport.x * PixelWidth(), y0 + viewport.y * PixelHeight(), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    const Node& n = GetNode();
    Vector3 right = n.Right();
    Vector3 up = n.Up();
    Vector3 forward = n.Forward();
    // A perspective view grows with distance: at 60 degrees and z = 10, half the height is 10 *
    // tan(30°), about 5.77. An orthographic one ignores z.
    float halfHeight =
        m_orthographic ? m_orthographicSize : viewport.z * std::tan(m_fieldOfView * 0.5f * math::DEG2RAD);
    float halfWidth = halfHeight * Aspect();
    return n.Position() + forward * viewport.z + right * ((viewport.x - 0.5f) * 2.0f * halfWidth) +
           up * ((viewport.y - 0.5f) * 2.0f * halfHeight);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& pixels) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(pixels));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    const Node& n = GetNode();
    Vector3 rel = world - n.Position();
    float x = glm::dot(rel, n.Right());
    float y = glm::dot(rel, n.Up());
    float z = glm::dot(rel, n.Forward());
    float halfHeight = m_orthographic ? m_orthographicSize : z * std::tan(m_fieldOfView * 0.5f * math::DEG2RAD);
    // A perspective point level with the camera has no projection, so the centre is returned.
    // Behind the camera halfHeight is negative and x and y come out mirrored; callers must check
    // the sign of z.
    if (halfHeight == 0.0f)
        return {0.5f, 0.5f, z};
    float halfWidth = halfHeight * Aspect();
    return {x / (2.0f * halfWidth) + 0.5f, y / (2.0f * halfHeight) + 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    // Orthographic rays are parallel and start on the near plane; perspective rays all start at
    // the camera and fan out.
    if (m_orthographic)
        return {ViewportToWorldPoint({viewport.x, viewport.y, m_nearClipPlane}), GetNode().Forward()};
    Vector3 origin = GetNode().Position();
    Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    return {origin, math::Normalized(through - origin)};
}

Ray Camera::ScreenPointToRay(const Vector3& pixels) const
{
    return ViewportPointToRay(ScreenToViewportPoint(pixels));
}

PLATFORM_RECORD(Camera::ViewportRect, FIELD(x), FIELD(y), FIELD(width), FIELD(height));
PLATFORM_COMPONENT(Camera, FIELD(m_orthographic), FIELD(m_orthographicSize), FIELD(m_fieldOfView),
                   FIELD(m_nearClipPlane), FIELD(m_farClipPlane), FIELD(m_backgroundColor), FIELD(m_rect));
} // namespace platform
