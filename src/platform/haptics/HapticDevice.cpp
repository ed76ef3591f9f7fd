#include "HapticDevice.h"

#include <SDL.h>

namespace platform
{
bool HapticDevice::Vibrate(int)
{
    return false;
}

int HapticDevice::MemoryMegabytes()
{
    // SDL reads this from the operating system; it needs no initialised subsystem.
    const int megabytes = SDL_GetSystemRAM();
    return megabytes > 0 ? megabytes : 0;
}
} // namespace platform
