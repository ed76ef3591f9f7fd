#pragma once

#include <cstdint>

namespace VXGameplay
{
// Range mapping and integer powers for level and effect scripts.
struct MathHelper
{
    // (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin, in single precision and in that order;
    // inMin == inMax gives an infinite or undefined result.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // The unclamped result held to [outMin, outMax]; with a reversed output range the outMin test wins.
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    // A multiplied by itself n times starting from 1; overflow wraps around.
    static std::int64_t LongPower(std::int64_t A, std::uint64_t n);
};
} // namespace VXGameplay
