#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace VXGameplay
{
// Rounding as the kit rounds: to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values past the target type's range saturate and NaN gives 0, instead of the undefined conversion.
template <class Int> Int RoundHalfToEven(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

// Truncation toward zero, saturating in the same way.
template <class Int> Int TruncateToward0(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (truncated >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(truncated);
}

// a + b, held at the type's limits instead of overflowing.
template <class Int> Int SaturatingAdd(Int a, Int b)
{
    Int sum{};
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
    return sum;
}

template <class Int> Int SaturatingSub(Int a, Int b)
{
    Int difference{};
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
    return difference;
}
} // namespace VXGameplay
