/*
 * Forwards pointer presses and releases to the static Input event, keeping s_pressed in step. The
 * flag changes before the event is raised, so listeners read the new state.
 */
#include "TouchArea.h"

#include "platform/input/Input.h"

namespace VXGameplay
{
void TouchArea::SendInputEvent(PressType press)
{
    Input.Raise(press);
}

void TouchArea::OnPointerDown(const platform::PointerEventData& /*eventData*/)
{
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const platform::PointerEventData& /*eventData*/)
{
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

void TouchArea::Update()
{
    // Requiring s_pressed prevents a second UP when OnPointerUp has already handled the release.
    if (m_workInScreenTransition && s_pressed && ::platform::Input::GetMouseButtonUp(0))
    {
        s_pressed = false;
        SendInputEvent(PressType::UP);
        m_workInScreenTransition = false;
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TouchArea, FIELD(m_workInScreenTransition))
