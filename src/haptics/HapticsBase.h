#pragma once

namespace VXHaptics::Haptics
{
// A platform's vibration back end.
class HapticsBase
{
  public:
    virtual ~HapticsBase() = default;

    // Whether this device can give useful feedback; asked once, when the manager initialises.
    virtual bool IsSupported() = 0;
    // One pulse of a HapticType (as its integer value).
    virtual void Trigger(int type) = 0;
};
} // namespace VXHaptics::Haptics
