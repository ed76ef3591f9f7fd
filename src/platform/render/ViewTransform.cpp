/*
 * Copies a camera's position, axes and zoom once, then converts between world points and target
 * pixels. ToPixels projects a point on the axes and scales it by PixelsPerUnit; ToWorld undoes
 * that, given the depth. Later camera changes don't reach an existing transform.
 */
#include "ViewTransform.h"

#include "Drawable.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace platform
{
ViewTransform::ViewTransform(const Camera& camera, const PixelRect& viewport) : m_viewport(viewport)
{
    const Node& n = camera.GetNode();
    m_position = n.Position();
    m_right = n.Right();
    m_up = n.Up();
    m_forward = n.Forward();
    m_orthographic = camera.m_orthographic;
    m_halfHeight = camera.m_orthographicSize;
    m_tanHalfFov = std::tan(camera.m_fieldOfView * 0.5f * math::DEG2RAD);
}

ViewTransform ViewTransform::Orthographic(Vector2 center, float halfHeight, const PixelRect& viewport)
{
    ViewTransform v;
    // With the default axes looking along +z, the z = 0 plane lies at depth 10.
    v.m_position = Vector3(center, -10.0f);
    v.m_halfHeight = halfHeight;
    v.m_viewport = viewport;
    return v;
}

float ViewTransform::Depth(const Vector3& world) const
{
    return glm::dot(world - m_position, m_forward);
}

float ViewTransform::PixelsPerUnit(float depth) const
{
    // An orthographic half height of 5 in an 800 pixel viewport gives 80 pixels per unit. The
    // depth floor keeps points at or behind a perspective camera from dividing by zero or
    // mirroring.
    float halfHeight = m_orthographic ? m_halfHeight : std::max(depth, 1e-3f) * m_tanHalfFov;
    return halfHeight > 0.0f ? m_viewport.h / (2.0f * halfHeight) : 0.0f;
}

Vector2 ViewTransform::ToPixels(const Vector3& world) const
{
    Vector3 rel = world - m_position;
    float x = glm::dot(rel, m_right);
    float y = glm::dot(rel, m_up);
    float ppu = PixelsPerUnit(glm::dot(rel, m_forward));
    return {m_viewport.x + m_viewport.w * 0.5f + x * ppu, m_viewport.y + m_viewport.h * 0.5f - y * ppu};
}

Vector3 ViewTransform::ToWorld(Vector2 pixels, float depth) const
{
    float ppu = PixelsPerUnit(depth);
    if (ppu <= 0.0f)
        return m_position;
    float x = (pixels.x - m_viewport.x - m_viewport.w * 0.5f) / ppu;
    float y = (m_viewport.y + m_viewport.h * 0.5f - pixels.y) / ppu;
    return m_position + m_right * x + m_up * y + m_forward * depth;
}
void ViewTransform::AddTo(LookHash& hash) const
{
    // A new field that affects the mapping must be added here, or cached drawings would outlive a
    // change to it.
    hash.Add(m_position).Add(m_right).Add(m_up).Add(m_forward).Add(m_orthographic).Add(m_halfHeight).Add(m_tanHalfFov);
    hash.Add(m_viewport.x).Add(m_viewport.y).Add(m_viewport.w).Add(m_viewport.h);
}
} // namespace platform
