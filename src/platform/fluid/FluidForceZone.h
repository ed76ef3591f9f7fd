#pragma once

#include <glm/vec2.hpp>

namespace platform
{

// A circular zone in the x-y plane that pushes particles away from its centre while enabled.
struct FluidForceZone
{
    glm::vec2 centre{};
    float radius = 1.0f;
    // Acceleration (units/s^2) at the centre.
    float strength = 0.0f;
    // Exponent of (1 - distance / radius): 0 pushes evenly across the zone, 1 fades linearly to the rim.
    float falloff = 1.0f;
    bool enabled = false;
};

} // namespace platform
