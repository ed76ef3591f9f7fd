/*
 * Scrolls content vertically by writing a clamped offset to its anchored position. Each update
 * either follows a held press or coasts on the speed last measured while dragging. Both paths go
 * through Apply, which keeps the offset in range.
 */
#include "ScrollRect.h"

#include "Canvas.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Coasting below this speed (canvas units per second) stops.
constexpr float REST_SPEED = 5.0f;
} // namespace

// Content 900 high in a view of 600 gives 300; content that fits, or a missing rectangle, gives 0
// and so pins the offset to the top.
float ScrollRect::MaxOffset()
{
    RectTransform* view = GetComponent<RectTransform>();
    RectTransform* content = m_content.Get();
    if (!view || !content)
        return 0.0f;
    return std::max(0.0f, content->Size().y - view->Size().y);
}

void ScrollRect::ScrollTo(float offset)
{
    m_velocity = 0.0f;
    Apply(offset);
}

void ScrollRect::Apply(float offset)
{
    m_offset = std::clamp(offset, 0.0f, MaxOffset());
    if (RectTransform* content = m_content.Get())
        content->SetAnchoredPosition({content->AnchoredPosition().x, m_offset});
}

void ScrollRect::Update()
{
    RectTransform* view = GetComponent<RectTransform>();
    Canvas* canvas = view ? view->GetCanvas() : nullptr;
    if (!view || !canvas || !m_content)
        return;
    const float dt = Time::unscaledDeltaTime;
    const Vector3 pointer = Input::MousePosition();
    if (Input::GetMouseButtonDown(0) && view->ContainsScreenPoint({pointer.x, pointer.y}))
    {
        m_tracking = true;
        m_dragged = false;
        m_pressY = pointer.y;
        // Dragging is measured from the press rather than summed per frame, so clamping at an end
        // adds no drift.
        m_pressOffset = m_offset;
        m_velocity = 0.0f;
    }
    if (m_tracking && Input::GetMouseButton(0))
    {
        const float movedPixels = pointer.y - m_pressY;
        m_dragged = m_dragged || std::fabs(movedPixels) > m_dragThreshold;
        if (m_dragged)
        {
            // Pixels become canvas units: 30 pixels at scale 2 move 15. Speed comes from the
            // clamped offsets, so pushing against an end measures 0.
            const float before = m_offset;
            // The content follows the finger: pulling up shows what lies further down.
            Apply(m_pressOffset + movedPixels / canvas->ScaleFactor());
            if (dt > 0.0f)
                m_velocity = (m_offset - before) / dt;
        }
        return;
    }
    m_tracking = false;
    if (std::fabs(m_velocity) < REST_SPEED || dt <= 0.0f)
    {
        m_velocity = 0.0f;
        return;
    }
    Apply(m_offset + m_velocity * dt);
    // Raising the rate to dt makes the decay independent of frame rate: two half-second steps
    // leave the same 0.135 as one full second.
    m_velocity *= std::pow(m_decelerationRate, dt);
    if (m_offset <= 0.0f || m_offset >= MaxOffset())
        m_velocity = 0.0f;
}
} // namespace platform

PLATFORM_COMPONENT(platform::ScrollRect, FIELD(m_content), FIELD(m_decelerationRate), FIELD(m_dragThreshold));
