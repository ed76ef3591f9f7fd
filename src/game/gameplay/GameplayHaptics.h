#pragma once

#include "platform/scene/Delegate.h"

#include <cstdint>

// The haptic pulses the puzzle actors ask for, passed to the haptics access of the framework. Kept in one place
// so that pins and bombs name the pulse, not the service.
class GameplayHaptics
{
public:
    // The framework's haptic kinds, by value.
    enum class HapticType : std::int32_t
    {
        SELECTION = 0,
        LIGHT = 1,
        MEDIUM = 2,
        HEAVY = 3,
        NOTIFICATION = 4,
        SUCCESS = 5,
        WARNING = 6,
        FAIL = 7
    };

    static void Trigger(HapticType type);
    static void TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                             bool useRealTime);

    // Told of every request, in order; for tests and developer overlays.
    static inline platform::Delegate<HapticType> s_triggered;
    static inline platform::Delegate<int, float, HapticType, bool> s_burstTriggered;
};
