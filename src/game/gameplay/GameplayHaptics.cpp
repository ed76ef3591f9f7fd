/*
 * Raises one delegate for a single pulse and another for a burst, passing the arguments on
 * unchanged.
 */
#include "GameplayHaptics.h"

void GameplayHaptics::Trigger(HapticType type) { s_triggered.Raise(type); }

void GameplayHaptics::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                   bool useRealTime)
{
    s_burstTriggered.Raise(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
}
