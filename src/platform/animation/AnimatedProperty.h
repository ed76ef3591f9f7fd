#pragma once

#include "platform/data/ComponentRegistry.h"

namespace platform
{
// What one clip curve drives on its target node. Positions, rotations (Euler degrees) and scales are local;
// SCALE sets all three axes; colours go to the node's ColorTarget; ACTIVE turns the node on above 0.5.
enum class AnimatedProperty
{
    POSITION_X,
    POSITION_Y,
    POSITION_Z,
    ROTATION_X,
    ROTATION_Y,
    ROTATION_Z,
    SCALE_X,
    SCALE_Y,
    SCALE_Z,
    SCALE,
    COLOR_R,
    COLOR_G,
    COLOR_B,
    COLOR_A,
    ACTIVE
};

PLATFORM_ENUM(AnimatedProperty, {{"position.x", AnimatedProperty::POSITION_X},
                                 {"position.y", AnimatedProperty::POSITION_Y},
                                 {"position.z", AnimatedProperty::POSITION_Z},
                                 {"rotation.x", AnimatedProperty::ROTATION_X},
                                 {"rotation.y", AnimatedProperty::ROTATION_Y},
                                 {"rotation.z", AnimatedProperty::ROTATION_Z},
                                 {"scale.x", AnimatedProperty::SCALE_X},
                                 {"scale.y", AnimatedProperty::SCALE_Y},
                                 {"scale.z", AnimatedProperty::SCALE_Z},
                                 {"scale", AnimatedProperty::SCALE},
                                 {"color.r", AnimatedProperty::COLOR_R},
                                 {"color.g", AnimatedProperty::COLOR_G},
                                 {"color.b", AnimatedProperty::COLOR_B},
                                 {"color.a", AnimatedProperty::COLOR_A},
                                 {"active", AnimatedProperty::ACTIVE}})

// False for a number read from data that names no property.
inline bool IsValid(AnimatedProperty property)
{
    return static_cast<int>(property) >= static_cast<int>(AnimatedProperty::POSITION_X) &&
           static_cast<int>(property) <= static_cast<int>(AnimatedProperty::ACTIVE);
}

inline bool IsColor(AnimatedProperty property)
{
    return property >= AnimatedProperty::COLOR_R && property <= AnimatedProperty::COLOR_A;
}
} // namespace platform
