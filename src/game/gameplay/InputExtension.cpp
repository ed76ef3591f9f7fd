/*
 * Scales the pointer by screen width alone: pixel (270, 960) on a 540-wide screen gives about
 * (0.5, 1.78).
 */
#include "InputExtension.h"

#include "platform/input/Input.h"

namespace VXGameplay
{
platform::Vector2 InputExtension::unescaledMousePosition()
{
    const platform::Vector3 pixels = platform::Input::MousePosition();
    const float width = static_cast<float>(platform::Screen::width);
    return {pixels.x / width, pixels.y / width};
}
} // namespace VXGameplay
