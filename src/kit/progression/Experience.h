#pragma once

#include "ExpData.h"

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>

namespace VXGameplay
{
// A level and XP count advanced through an experience table. At most one level is gained per GiveXP; at the last
// entry the level stays there and each further crossing of its threshold counts as a level-up again.
class Experience final : public platform::Component
{
  public:
    std::shared_ptr<ExpData> m_xpData;
    bool m_accumulativeXP = true; // XP is never reset; thresholds are running totals
    bool m_initialized = false;
    std::int32_t m_level = 0;
    std::int32_t m_currentXP = 0;
    std::int32_t m_currentXPTarget = 0;
    std::int32_t m_lastXPTarget = 0;
    std::int32_t m_maxLevel = 0;

    // A level outside the table (one shortened since it was stored) is held to its last entry, with a warning.
    void Init(std::int32_t level, std::int32_t currentXP);
    // Adds XP (any sign); true when a level-up happened.
    bool GiveXP(std::int32_t xp);
    // The reward of the current level's entry; the argument is not used.
    std::int32_t GetReward(std::int32_t level) const;

    std::int32_t Level() const
    {
        return m_level;
    }
    std::int32_t CurrentXP() const
    {
        return m_currentXP;
    }
    std::int32_t MaxLevel() const
    {
        return m_maxLevel;
    }
    // Progress through the current level's band, from 0. A band of zero width (the last level in accumulative
    // mode) counts as full once its threshold is reached and as empty below it.
    float CurrentXPNormalized() const;

  protected:
    void Awake() override;

  private:
    std::int32_t Threshold(std::int32_t level) const;
};
} // namespace VXGameplay
