#pragma once

#include "HapticType.h"
#include "HapticsBase.h"

#include "platform/scene/Component.h"

#include <memory>

namespace VXHaptics::Haptics
{
// Short vibrations as feedback: single pulses of a kind, bursts with random gaps, and a pulse whenever the player
// presses an interactive control. The player's stored setting turns them all off; a device the back end judges
// too weak never vibrates. Lives on the "Haptics" node the start-up creates; game code reaches it through
// Vovirare::Instance().Haptics() or Tovaro::TriggerHaptics.
class HapticsManager final : public platform::Component
{
  public:
    using HapticType = Haptics::HapticType;

    static constexpr const char* NODE_NAME = "Haptics";
    // Controls on nodes with this tag give no automatic pulse when pressed.
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    HapticsManager();
    ~HapticsManager() override;

    // Creates the back end and asks it once whether the device is supported.
    void Initialise();

    // The stored setting, read from the save store on every call (true on a fresh install).
    bool Enabled() const;
    // Stored at once; durable at the next pause or quit.
    void SetEnabled(bool enabled);
    bool Supported() const
    {
        return m_supported;
    }

    // One pulse, when there is a back end, the device is supported and the setting is on.
    void Trigger(HapticType type);
    // `hapticBurstAmount` pulses, each followed by a random wait below `timeBetweenHapticsBurst` seconds, of real
    // time with `useRealTime` and of game time otherwise (a paused game then holds the burst).
    platform::RoutineHandle TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                         bool useRealTime);

    HapticsBase* GetBackEnd() const
    {
        return m_haptics.get();
    }

  protected:
    // The automatic pulse for a control pressed in this frame.
    void Update() override;

  private:
    platform::Routine PlayBurstSequence(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                        bool useRealTime);
    static platform::Routine BurstGap(double seconds, bool useRealTime);
    static platform::Routine RealTimeGap(double seconds);
    static platform::Routine GameTimeGap(double seconds);

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
};
} // namespace VXHaptics::Haptics
