#pragma once

#include "KitDelegates.h"

#include "core/SceneSingleton.h"

#include <cstdint>

namespace VXGameplay
{
class Experience;

// Exposes the Experience on its own node, announces XP changes and level-ups, and with m_saveBetweenBoots keeps
// level and XP in the preference store ("current_level", "current_xp").
class ExperienceManager final : public VXCore::SceneSingleton<ExperienceManager>
{
  public:
    static constexpr const char* CURRENT_XP = "current_xp";
    static constexpr const char* CURRENT_LEVEL = "current_level";

    // Normalised progress after every GiveXP.
    static inline FloatDelegate XPChanged;
    // (new level, reward of the entry reached) on each level-up, before XPChanged.
    static inline LevelUpDelegate LevelUp;

    bool m_saveBetweenBoots = false;
    platform::Weak<Experience> m_xp;

    void GiveXP(std::int32_t xp);
    std::int32_t Level() const;
    std::int32_t CurrentXP() const;
    std::int32_t MaxLevel() const;
    float CurrentXPNormalized() const;

    static void SendXPChangedEvent(float normalizedValue);
    static void SendLevelUpEvent(std::int32_t newValue, std::int32_t reward);

  protected:
    void Init() override;
};
} // namespace VXGameplay
