/*
 * Implements the phone back end by passing pulses to the platform's haptic service.
 */
#include "HapticsAndroid.h"

#include "platform/haptics/HapticService.h"

namespace VXHaptics::Haptics
{
HapticsAndroid::HapticsAndroid()
    : HapticFeedbackConstantsKey(platform::HapticService::VIRTUAL_KEY), PlayerView(&platform::HapticService::Instance())
{
}

bool HapticsAndroid::IsSupported()
{
    // The memory limit is inclusive: a device reporting exactly 1024 MB counts as supported, and a
    // missing service counts as unsupported.
    return PlayerView && PlayerView->SystemMemoryMegabytes() >= MINIMUM_MEMORY_MEGABYTES;
}

void HapticsAndroid::Trigger(int /*type*/)
{
    if (PlayerView)
    {
        PlayerView->PerformHapticFeedback(HapticFeedbackConstantsKey);
    }
}
} // namespace VXHaptics::Haptics
