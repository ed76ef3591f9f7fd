#pragma once

#include <cstdint>

namespace VXGameplay
{
// The counting rule shared by the coin and resource widgets: `value` is the target, `follow` the figure shown.
struct CountingFigure
{
    // Sets a new target and returns the figure to show now. Without animation the display jumps to it; with
    // animation and a new target, a count still under way first jumps to its previous target; the same target
    // again leaves a running count alone.
    static std::int64_t Retarget(std::int64_t& value, std::int64_t& follow, std::int64_t newValue, bool animate);

    // One counting tick: moves `follow` a 1/speed part of the remaining gap, at least one unit, never past the
    // target. Returns false when it was already there.
    static bool Step(std::int64_t value, std::int64_t& follow, std::int32_t speed);
};
} // namespace VXGameplay
