/*
 * Forwards haptics calls to the manager while it exists and falls back to fixed answers or the
 * save store when it does not. Each method fetches the manager anew through the weak reference, so
 * its destruction between calls is noticed.
 */
#include "HapticsAccess.h"

#include "HapticsManager.h"

#include "core/Tovaro.h"
#include "core/save/BucketHaptic.h"

namespace VXHaptics::Haptics
{
HapticsAccess::HapticsAccess(HapticsManager* manager) : m_manager(manager)
{
}

void HapticsAccess::Trigger(HapticType hapticType)
{
    if (HapticsManager* manager = Manager())
    {
        manager->Trigger(hapticType);
    }
}

void HapticsAccess::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                 bool useRealTime)
{
    if (HapticsManager* manager = Manager())
    {
        // The routine handle is dropped, so callers of this method cannot stop a burst once it has
        // begun.
        manager->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
    }
}

bool HapticsAccess::GetSupported() const
{
    const HapticsManager* manager = Manager();
    return manager && manager->Supported();
}

bool HapticsAccess::GetEnabled() const
{
    if (const HapticsManager* manager = Manager())
    {
        return manager->Enabled();
    }
    // The fallback of true has to equal the manager's DEFAULT_ENABLED, or an unset setting would
    // read differently with and without a manager.
    return VXCore::Tovaro::GetBool(VXCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true);
}

void HapticsAccess::SetEnabled(bool enabled)
{
    if (HapticsManager* manager = Manager())
    {
        manager->SetEnabled(enabled);
        // The manager writes the same key itself, so the direct write below is only for the case
        // without one.
        return;
    }
    VXCore::Tovaro::SetBool(VXCore::SaveData::BucketHaptic::HAPTIC_ENABLED, enabled);
}
} // namespace VXHaptics::Haptics
