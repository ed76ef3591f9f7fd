#pragma once

#include "HapticsBase.h"

#include <cstdint>

namespace platform
{
class HapticService;
}

namespace VXHaptics::Haptics
{
// The phone back end: every kind of pulse is the platform's standard key-press feedback, performed on the
// engine's player view. Both are looked up once, when the back end is created.
class HapticsAndroid final : public HapticsBase
{
  public:
    // Devices with less memory than this are too weak for feedback that feels right.
    static constexpr int MINIMUM_MEMORY_MEGABYTES = 1024;

    HapticsAndroid();

    // More than 1023 MB of system memory.
    bool IsSupported() override;
    // The type is not used: every kind gives the same key-press pulse.
    void Trigger(int type) override;

    std::int32_t HapticFeedbackConstantsKey = 0;
    platform::HapticService* PlayerView = nullptr;
};
} // namespace VXHaptics::Haptics
