/*
 * Turns a held pointer drag into a push on the node's rigid body. Update runs per frame and leaves
 * a ground direction in m_directionVec, and FixedUpdate spends it at the physics rate, so the two
 * share only that vector. Releasing the button zeroes it, which stops both push and turn.
 */
#include "InfinityControls.h"

#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace VXGameplay
{
using platform::Vector3;

void InfinityControls::Awake()
{
    m_body = GetComponent<platform::Rigidbody>();
    m_camera = platform::Camera::Main();
}

Vector3 InfinityControls::PointerViewport() const
{
    const Vector3 pixels = platform::Input::MousePosition();
    if (const platform::Camera* camera = m_camera.Get())
        return camera->ScreenToViewportPoint(pixels);
    // Without a camera the whole screen is the view.
    const float width = static_cast<float>(std::max(platform::Screen::width, 1));
    // At least 1, so a zero-sized screen can't divide by zero.
    const float height = static_cast<float>(std::max(platform::Screen::height, 1));
    return Vector3(pixels.x / width, pixels.y / height, 0.0f);
}

void InfinityControls::Update()
{
    if (platform::Input::GetMouseButtonDown(0))
        m_initialMousePress = PointerViewport();
    if (!platform::Input::GetMouseButton(0))
    {
        m_directionVec = Vector3(0.0f);
        return;
    }
    // Depth is dropped before normalising so that it takes no share of the unit length: a drag of
    // (0.3, 0.4) becomes (0.6, 0, 0.8).
    Vector3 drag = PointerViewport() - m_initialMousePress;
    drag.z = 0.0f;
    const Vector3 v = platform::math::Normalized(drag);
    m_directionVec = Vector3(v.x, 0.0f, v.y);
}

void InfinityControls::FixedUpdate()
{
    if (m_directionVec == Vector3(0.0f))
        return;
    const float sign = static_cast<float>(static_cast<int>(m_direction));
    if (platform::Rigidbody* body = m_body.Get())
        body->AddForce(m_directionVec * m_speed * sign * platform::Time::fixedDeltaTime);
    if (m_setLookAt)
    {
        const Vector3 facing = m_directionVec * sign;
        const platform::Quaternion look =
            platform::math::LookRotation(Vector3(facing.x, 0.0f, facing.z), Vector3(0.0f, 1.0f, 0.0f));
        // At 0.5 a 90 degree turn has 45 left after one step, then 22.5.
        GetNode().SetRotation(platform::math::Slerp(GetNode().Rotation(), look, m_rotationLerp));
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::InfinityControls, FIELD(m_speed), FIELD(m_rotationLerp), FIELD(m_direction),
                   FIELD(m_setLookAt), FIELD(m_body))
