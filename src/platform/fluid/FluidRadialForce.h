#pragma once

#include <glm/vec2.hpp>

namespace platform
{

// A circle in the x-y plane that pushes particles away from its centre while enabled.
struct FluidRadialForce
{
    glm::vec2 centre{};
    float radius = 1.0f;
    // Acceleration (units/s^2) at the centre; negative values pull inwards.
    float strength = 0.0f;
    // Exponent of (1 - distance / radius): 0 pushes evenly across the circle, 1 fades linearly to the rim.
    float falloff = 1.0f;
    bool enabled = false;
};

} // namespace platform
