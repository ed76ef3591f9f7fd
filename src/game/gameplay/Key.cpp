#include "Key.h"

#include "PinPointer.h"

#include "game/flow/GameSounds.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"

#include <algorithm>

using platform::Vector2;
using platform::Vector3;

namespace
{
Vector2 PointerPixels()
{
    const Vector3 p = platform::Input::MousePosition();
    return {p.x, p.y};
}

// Unit length, or zero for a zero vector.
Vector2 Normalised(const Vector2& v)
{
    const float length = glm::length(v);
    return length > 0.0f ? v / length : Vector2(0.0f);
}
} // namespace

void Key::Start()
{
    m_mainCam = platform::Camera::Main();
    m_keyLayer.value = platform::LayerMask::GetMask({"Key"});
}

void Key::Update()
{
    PollInput();
}

void Key::ActivateInputTrack()
{
    m_trackInput = true;
    m_lastMousePos = PointerPixels();
}

void Key::StopInputTrack()
{
    m_trackInput = false;
}

void Key::RemoveKey()
{
    if (m_animateOutCoroutine)
        return;
    m_animateOutCoroutine = StartRoutine(RemoveKeyCoroutine());
    m_removingPin = true;
    GameSounds::PlayEffect("PinSlide");
}

void Key::PollInput()
{
    if (!m_trackInput || m_removingPin)
        return;
    const Vector2 pointer = PointerPixels();
    platform::RaycastHit hit;
    if (PinPointer::Cast(m_mainCam.Get(), m_keyLayer, hit) && hit.node == &GetNode())
    {
        // Points against the pointer's motion, so a pull along the pin's up axis gives a negative dot product.
        const Vector2 delta = m_lastMousePos - pointer;
        m_movedAmount = glm::length(delta);
        const Vector3 up = GetNode().Up();
        const Vector2 up2(up.x, up.y);
        if (glm::dot(Normalised(delta), up2) < 0.0f)
        {
            // The whole pointer travel counts, not only its part along the axis.
            const float step = m_movedAmount * MOVE_SENSITIVITY;
            m_totalMovedAmount += step;
            GetNode().SetPosition(GetNode().Position() + up * step);
            if (m_totalMovedAmount >= FORCE_MOVE_THRESHOLD)
                RemoveKey();
        }
    }
    m_lastMousePos = pointer;
}

void Key::SetOpacity(float opacity)
{
    for (platform::ShapeRenderer* look : GetNode().GetComponentsInChildren<platform::ShapeRenderer>())
        look->m_opacity = opacity;
}

platform::Routine Key::RemoveKeyCoroutine()
{
    platform::Node& node = GetNode();
    float timer = 0.0f;
    const Vector3 startPos = node.Position();
    // The timer advances before the curve is read, so the last reading may fall just past 1.
    while (timer <= 1.0f)
    {
        timer += platform::Time::deltaTime / MOVE_TIME;
        const float a = m_animCurve.Evaluate(timer);
        node.SetPosition(startPos + node.Up() * m_moveDistance * a);
        SetOpacity(std::clamp((1.0f - timer) / (1.0f - FADE_START), 0.0f, 1.0f));
        co_await platform::NextFrame{};
    }
    node.SetPosition(startPos + node.Up() * m_moveDistance);
    // Out of the way now: nothing of it stays in a wall or in mid-air.
    node.SetActive(false);
}

PLATFORM_COMPONENT(Key, FIELD(MOVE_SENSITIVITY), FIELD(m_moveDistance), FIELD(m_animCurve), FIELD(m_handle),
                   method("RemoveKey", &Key::RemoveKey));
