/*
 * Maps values linearly between ranges, with an optional clamp, and raises integers to powers by
 * repeated multiplication.
 */
#include "MathHelper.h"

namespace VXGameplay
{
float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float scaled = (value - inMin) * (outMax - outMin);
    // Mapping 5 from 0..10 to 100..200 gives 5 * 100 / 10 + 100 = 150.
    return scaled / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float r = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    if (r < outMin)
        return outMin;
    if (r > outMax)
        return outMax;
    return r;
}

std::int64_t MathHelper::LongPower(std::int64_t A, std::uint64_t n)
{
    // Unsigned arithmetic wraps by definition; the bit pattern is the two's-complement result.
    std::uint64_t result = 1;
    const std::uint64_t base = static_cast<std::uint64_t>(A);
    // The cost grows linearly with n; n = 0 leaves 1, even for A = 0.
    for (std::uint64_t i = 0; i < n; ++i)
        result *= base;
    return static_cast<std::int64_t>(result);
}
} // namespace VXGameplay
