#include "platform/haptics/HapticDevice.h"

#include <emscripten/emscripten.h>

namespace platform
{
namespace
{
EM_JS(int, BrowserVibrate, (int milliseconds),
      { return typeof navigator.vibrate == 'function' && navigator.vibrate(milliseconds) ? 1 : 0; });

// Chrome's rough figure (0.25 to 8 GB, in gigabytes); other browsers keep it to themselves.
EM_JS(int, BrowserMemoryMegabytes, (),
      { return typeof navigator.deviceMemory == 'number' ? Math.round(navigator.deviceMemory * 1024) : 0; });
} // namespace

bool HapticDevice::Vibrate(int milliseconds)
{
    return BrowserVibrate(milliseconds) != 0;
}

int HapticDevice::MemoryMegabytes()
{
    return BrowserMemoryMegabytes();
}
} // namespace platform
