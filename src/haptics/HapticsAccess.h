#pragma once

#include "HapticType.h"

#include "platform/scene/Object.h"

namespace VXHaptics::Haptics
{
class HapticsManager;

// Vovirare's haptics access: forwards to the manager the start-up installed. Without one (or once its node is gone)
// pulses do nothing, the device reads as unsupported, and the setting is still read and written in the store.
class HapticsAccess
{
  public:
    explicit HapticsAccess(HapticsManager* manager = nullptr);

    HapticsManager* Manager() const
    {
        return m_manager.Get();
    }

    void Trigger(HapticType hapticType);
    void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType, bool useRealTime);
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

  private:
    platform::Weak<HapticsManager> m_manager;
};
} // namespace VXHaptics::Haptics
