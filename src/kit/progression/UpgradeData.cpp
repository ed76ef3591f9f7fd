/*
 * Computes an upgrade's cost and value for a level from the designer's settings. Both curves raise
 * negative levels to 0 and then take the first rule that applies, but costs end as whole 64-bit
 * numbers while values stay float. The formatting methods call these curves and insert the result
 * into the asset's text patterns. Nothing here changes the asset, so the same level gives the same
 * answer until a setter is used.
 */
#include "UpgradeData.h"

#include "KitArithmetic.h"

#include "platform/app/TextFormat.h"

#include <algorithm>

#include <cmath>

namespace VXGameplay
{
namespace
{
// Levels past the end repeat the last entry: {10, 25, 60} gives 60 at level 5. The list must not
// be empty, since the upper bound would then be -1; both callers check first.
float ManualEntry(const std::vector<float>& entries, std::int32_t level)
{
    const std::int32_t last = static_cast<std::int32_t>(entries.size()) - 1;
    return entries[static_cast<size_t>(std::clamp(level, 0, last))];
}

// level x level in float, truncated to a whole number, as the curves square levels.
float SquaredLevel(std::int32_t level)
{
    const float squared = static_cast<float>(level) * static_cast<float>(level);
    return std::trunc(squared);
}
} // namespace

std::int64_t UpgradeData::GetCost(std::int32_t level) const
{
    level = std::max(level, 0);
    if (!m_cost.manualEntry.empty())
        return TruncateToward0<std::int64_t>(ManualEntry(m_cost.manualEntry, level));
    if (m_cost.exponential)
    {
        // With initial value 100 and increase 1.5, level 2 costs 1.5 x 1.5 x 100 = 225. The float
        // arithmetic keeps about seven significant digits, so very large costs are approximate.
        const float grown =
            std::pow(m_cost.increaseValue, static_cast<float>(level)) * static_cast<float>(m_cost.initialValue);
        return TruncateToward0<std::int64_t>(grown);
    }
    if (m_cost.quadratic)
    {
        // With initial value 100 and increase 5, level 3 costs 5 x 9 + 100 = 145.
        const float cost = m_cost.increaseValue * SquaredLevel(level) + static_cast<float>(m_cost.initialValue);
        return TruncateToward0<std::int64_t>(cost);
    }
    // The step is rounded before it is multiplied: an increase of 2.4 becomes 2, so level 10 adds
    // 20, not 24.
    const std::int64_t step = RoundHalfToEven<std::int64_t>(m_cost.increaseValue);
    std::int64_t increase = 0;
    // The level is at least 0 here, so the sign of the step alone decides which limit an
    // overflowing product takes.
    if (__builtin_mul_overflow(step, static_cast<std::int64_t>(level), &increase))
        increase = step > 0 ? INT64_MAX : INT64_MIN;
    return SaturatingAdd(m_cost.initialValue, increase);
}

float UpgradeData::GetValue(std::int32_t level, bool capped) const
{
    level = std::max(level, 0);
    // With an internal cap at 10, level 14 yields the value of level 10, while GetCost keeps
    // rising with the real level.
    if (capped && m_levelCap.isCapped && m_levelCap.cappedInternal)
        level = std::min(level, m_levelCap.maxLevel);
    if (!m_value.manualEntry.empty())
        return ManualEntry(m_value.manualEntry, level);
    if (m_value.exponential)
        return m_value.initialValue * std::pow(m_value.increaseValue, static_cast<float>(level));
    if (m_value.quadratic)
        return m_value.initialValue + m_value.increaseValue * SquaredLevel(level);
    return m_value.initialValue + m_value.increaseValue * static_cast<float>(level);
}

bool UpgradeData::IsAtLevelCap(std::int32_t level) const
{
    // An internal cap is never reported, so buying goes on past maxLevel.
    return m_levelCap.isCapped && level >= m_levelCap.maxLevel && !m_levelCap.cappedInternal;
}

std::string UpgradeData::GetCostFormatted(std::int32_t level, const std::string& formatOption) const
{
    // Formatted in two stages: with "#,##0" a cost of 1500 becomes "1,500", which the default
    // pattern turns into "$1,500".
    const std::string cost = platform::TextFormat::FormatNumber(GetCost(level), formatOption);
    return platform::TextFormat::Format(m_costFormat, cost);
}

std::string UpgradeData::GetValueFormatted(std::int32_t level) const
{
    return platform::TextFormat::Format(m_benefitFormat, GetValue(level, false));
}
} // namespace VXGameplay

PLATFORM_ASSET(VXGameplay::UpgradeData, FIELD(m_costFormat), FIELD(m_benefitFormat), FIELD(m_name), FIELD(m_cost),
               FIELD(m_value), FIELD(m_levelCap), FIELD(m_freeUpgradeAfterUpgrading), FIELD(m_order))
