/*
 * Advances a level through the thresholds of the experience table. Init sets the level, the XP and
 * the pair of thresholds around them; GiveXP moves that pair on by one entry per level-up, and
 * CurrentXPNormalized measures progress against it. Init must run first: it takes m_maxLevel from
 * the table, and while that is 0 no entry is read and GiveXP does nothing.
 */
#include "Experience.h"

#include "KitArithmetic.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace VXGameplay
{
void Experience::Awake()
{
    // A level already set through Init, such as one ExperienceManager restored, must not be reset
    // here.
    if (!m_initialized)
        Init(0, 0);
}

void Experience::Init(std::int32_t level, std::int32_t currentXP)
{
    m_maxLevel = m_xpData ? static_cast<std::int32_t>(m_xpData->levelData.size()) : 0;
    if (m_maxLevel == 0)
        platform::Log::Error("Experience on '" + GetNode().Path() + "' has no level table (m_xpData)");
    else if (level < 0 || level >= m_maxLevel)
    {
        const std::int32_t held = std::clamp(level, 0, m_maxLevel - 1);
        platform::Log::Warning("Experience on '" + GetNode().Path() + "': level " + std::to_string(level) +
                               " is outside the table of " + std::to_string(m_maxLevel) + " levels; held at " +
                               std::to_string(held));
        level = held;
    }
    m_level = m_maxLevel == 0 ? 0 : level;
    m_currentXP = currentXP;
    m_currentXPTarget = Threshold(m_level);
    m_lastXPTarget = m_level > 0 ? Threshold(m_level - 1) : 0;
    m_initialized = true;
}

bool Experience::GiveXP(std::int32_t xp)
{
    // 1. No table or past its end: nothing changes.
    if (m_level >= m_maxLevel)
        return false;
    // 2.-3. Add, and stop below the threshold.
    m_currentXP = SaturatingAdd(m_currentXP, xp);
    // With thresholds 100 and 250, 90 XP plus 30 gives 120: accumulative mode keeps 120, the other
    // mode keeps 20, and both now aim for 250.
    if (m_currentXP < m_currentXPTarget)
        return false;
    // 4. Outside accumulative mode the excess carries over.
    if (!m_accumulativeXP)
        m_currentXP -= m_currentXPTarget;
    // 5. One level, never past the last entry.
    m_level = std::min(m_level + 1, m_maxLevel - 1);
    // 6. The new band.
    m_lastXPTarget = m_currentXPTarget;
    m_currentXPTarget = Threshold(m_level);
    return true;
}

std::int32_t Experience::GetReward(std::int32_t /*level*/) const
{
    return m_maxLevel > 0 ? m_xpData->levelData[static_cast<size_t>(m_level)].reward : 0;
}

float Experience::CurrentXPNormalized() const
{
    // Continuing that example, accumulative mode gives (120 - 100) / (250 - 100), about 0.13, and
    // the other 20 / 250 = 0.08.
    const std::int64_t floor = m_accumulativeXP ? m_lastXPTarget : 0;
    const std::int64_t width = static_cast<std::int64_t>(m_currentXPTarget) - floor;
    const std::int64_t progress = static_cast<std::int64_t>(m_currentXP) - floor;
    if (width == 0)
        return progress >= 0 ? 1.0f : 0.0f;
    return static_cast<float>(progress) / static_cast<float>(width);
}

std::int32_t Experience::Threshold(std::int32_t level) const
{
    return m_maxLevel > 0 ? m_xpData->levelData[static_cast<size_t>(level)].nextLevelXP : 0;
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::Experience, FIELD(m_xpData), FIELD(m_accumulativeXP))
