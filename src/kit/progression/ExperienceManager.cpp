/*
 * Passes XP to the Experience on the same node, then announces and stores the outcome. Init finds
 * that component and, with saving on, restores level and XP from the keys GiveXP writes. Without
 * the component GiveXP does nothing and the getters return 0.
 */
#include "ExperienceManager.h"

#include "Experience.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PreferenceStore.h"

namespace VXGameplay
{
using platform::PreferenceStore;

void ExperienceManager::Init()
{
    m_xp = GetComponent<Experience>();
    Experience* xp = m_xp.Get();
    if (!xp)
    {
        platform::Log::Error("ExperienceManager on '" + GetNode().Path() +
                             "' needs an Experience on the same node; experience is off");
        return;
    }
    // Missing keys read as 0, so a first run starts at level 0 with no XP. With saving off,
    // Experience starts itself in its Awake.
    if (m_saveBetweenBoots)
        xp->Init(PreferenceStore::Instance().GetInt(CURRENT_LEVEL, 0),
                 PreferenceStore::Instance().GetInt(CURRENT_XP, 0));
}

void ExperienceManager::GiveXP(std::int32_t amount)
{
    Experience* xp = m_xp.Get();
    if (!xp)
        return;
    // 1. The level-up, announced and stored first.
    if (xp->GiveXP(amount))
    {
        // Experience already holds the new level and thresholds here, so a handler that asks this
        // manager for its progress gets the value XPChanged is about to carry.
        SendLevelUpEvent(xp->Level(), xp->GetReward(xp->Level()));
        if (m_saveBetweenBoots)
            PreferenceStore::Instance().SetInt(CURRENT_LEVEL, xp->Level());
    }
    // 2. The progress.
    SendXPChangedEvent(xp->CurrentXPNormalized());
    // 3. The XP.
    if (m_saveBetweenBoots)
        PreferenceStore::Instance().SetInt(CURRENT_XP, xp->CurrentXP());
}

std::int32_t ExperienceManager::Level() const
{
    return m_xp ? m_xp->Level() : 0;
}
std::int32_t ExperienceManager::CurrentXP() const
{
    return m_xp ? m_xp->CurrentXP() : 0;
}
std::int32_t ExperienceManager::MaxLevel() const
{
    return m_xp ? m_xp->MaxLevel() : 0;
}
float ExperienceManager::CurrentXPNormalized() const
{
    return m_xp ? m_xp->CurrentXPNormalized() : 0.0f;
}

void ExperienceManager::SendXPChangedEvent(float normalizedValue)
{
    XPChanged.Raise(normalizedValue);
}

void ExperienceManager::SendLevelUpEvent(std::int32_t newValue, std::int32_t reward)
{
    LevelUp.Raise(newValue, reward);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ExperienceManager, FIELD(m_saveBetweenBoots), method("GiveXP", &Self::GiveXP))
