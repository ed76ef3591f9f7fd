#pragma once

namespace platform
{
// The device's own vibration motor and memory size, as haptics needs them. A desktop has no motor and reports the
// memory SDL reads from the system; a phone's browser vibrates and tells its memory through the page.
class HapticDevice
{
  public:
    // Vibrates for `milliseconds`; false where the device has no motor or refuses.
    static bool Vibrate(int milliseconds);
    // The device's memory in megabytes; 0 when it is not known.
    static int MemoryMegabytes();
};
} // namespace platform
