/*
 * Collects raw pointer and key events in a queue and turns them into state that stays fixed for a
 * frame. Latch must run once per frame, after the events are queued and before the getters are
 * read.
 */
#include "Input.h"

#include <optional>

namespace platform
{
namespace
{
std::optional<Screen::Rect> s_safeArea;
}

Screen::Rect Screen::SafeArea()
{
    if (s_safeArea)
        return *s_safeArea;
    // Worked out on each call, so it follows later changes of the screen size.
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const Rect& rect)
{
    s_safeArea = rect;
}

bool Input::GetMouseButtonDown(int button)
{
    return button == 0 && s_down;
}
bool Input::GetMouseButton(int button)
{
    return button == 0 && s_held;
}
bool Input::GetMouseButtonUp(int button)
{
    return button == 0 && s_up;
}
Vector3 Input::MousePosition()
{
    return {s_position.x, s_position.y, 0.0f};
}
bool Input::GetKeyDown(KeyCode key)
{
    return s_keyDown[static_cast<int>(key)];
}
bool Input::GetKey(KeyCode key)
{
    return s_keyHeld[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key)
{
    return s_keyUp[static_cast<int>(key)];
}

void Input::QueuePointer(PointerAction action, Vector2 pixels)
{
    s_queue.push_back({true, action, pixels, KeyCode::None, false});
}

void Input::QueueKey(KeyCode key, bool down)
{
    s_queue.push_back({false, PointerAction::Move, {}, key, down});
}

void Input::Latch()
{
    // Down and up last for one latch, while the held flags carry over.
    s_down = false;
    s_up = false;
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i)
        s_keyDown[i] = s_keyUp[i] = false;
    for (const Event& e : s_queue)
    {
        if (e.pointer)
        {
            s_position = e.position;
            // A press while already held only moves the pointer. Press and release in one batch
            // set both s_down and s_up and leave s_held false, so a quick tap is still seen.
            if (e.action == PointerAction::Press && !s_held)
            {
                s_down = true;
                s_held = true;
            }
            else if (e.action == PointerAction::Release && s_held)
            {
                s_up = true;
                s_held = false;
            }
        }
        else
        {
            int k = static_cast<int>(e.key);
            if (e.down && !s_keyHeld[k])
                s_keyDown[k] = true;
            if (!e.down && s_keyHeld[k])
                s_keyUp[k] = true;
            // Written last, because both tests above compare with the earlier state. A repeated
            // down event therefore raises no second s_keyDown.
            s_keyHeld[k] = e.down;
        }
    }
    s_queue.clear();
}

void Input::Reset()
{
    s_queue.clear();
    s_down = s_held = s_up = false;
    s_unattended = false;
    s_position = {0, 0};
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i)
        s_keyHeld[i] = s_keyDown[i] = s_keyUp[i] = false;
    // Back to the whole screen as the safe area.
    s_safeArea.reset();
}
} // namespace platform
