#pragma once

#include "platform/math/Math.h"

namespace VXGameplay
{
struct InputExtension
{
    // The pointer position with both coordinates divided by the screen width, so it keeps the aspect ratio and
    // does not depend on the resolution.
    static platform::Vector2 unescaledMousePosition();
};
} // namespace VXGameplay
