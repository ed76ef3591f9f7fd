#include "CountingFigure.h"

#include <algorithm>

namespace VXGameplay
{
std::int64_t CountingFigure::Retarget(std::int64_t& value, std::int64_t& follow, std::int64_t newValue, bool animate)
{
    std::int64_t shown = follow;
    if (!animate)
    {
        follow = newValue;
        shown = newValue;
    }
    else if (newValue != value)
    {
        follow = value;
        shown = value;
    }
    value = newValue;
    return shown;
}

bool CountingFigure::Step(std::int64_t value, std::int64_t& follow, std::int32_t speed)
{
    if (follow == value)
        return false;
    const std::int64_t gap = value - follow;
    // The speed is clamped to 1 or more before the first tick that can see a gap; the guard keeps a data error
    // from dividing by zero.
    std::int64_t step = gap / std::max<std::int64_t>(speed, 1);
    if (step == 0)
        step = gap > 0 ? 1 : -1;
    follow += step;
    return true;
}
} // namespace VXGameplay
