#pragma once

#include "platform/math/Math.h"

#include <algorithm>

namespace platform::colors
{
// A colour moved towards white (amount > 0) or black (amount < 0); alpha unchanged.
inline Color Shade(const Color& c, float amount)
{
    if (amount >= 0.0f)
        return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount, c.a};
    float k = 1.0f + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

inline Color WithAlpha(const Color& c, float alpha)
{
    return {c.r, c.g, c.b, alpha};
}

inline Color Mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color Hex(unsigned rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// How bright a colour looks (the usual luma weights), for greying it out.
constexpr float LUMA_R = 0.3f, LUMA_G = 0.59f, LUMA_B = 0.11f;
inline float Brightness(const Color& c)
{
    return c.r * LUMA_R + c.g * LUMA_G + c.b * LUMA_B;
}
// The cool grey that disabled controls fade towards.
constexpr Color DISABLED_GREY{0.62f, 0.64f, 0.68f, 1.0f};

// Colours whose alpha is negative mean "not set": the style picks its own.
constexpr Color AUTO{0.0f, 0.0f, 0.0f, -1.0f};
inline bool IsAuto(const Color& c)
{
    return c.a < 0.0f;
}
inline Color OrDefault(const Color& c, const Color& fallback)
{
    return IsAuto(c) ? fallback : c;
}
} // namespace platform::colors
