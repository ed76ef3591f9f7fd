#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace platform
{
// Where content sits inside a box: text in its rectangle, children in a layout group.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
PLATFORM_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                           {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter},
                           {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft},
                           {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}})

// Share of the free space left of the content: 0, 0.5 or 1.
inline float HorizontalFraction(TextAnchor anchor)
{
    return 0.5f * static_cast<float>(static_cast<int>(anchor) % 3);
}
// Share of the free space above the content: 0 for upper, 0.5 for middle, 1 for lower.
inline float VerticalFractionFromTop(TextAnchor anchor)
{
    return 0.5f * static_cast<float>(static_cast<int>(anchor) / 3);
}
} // namespace platform
