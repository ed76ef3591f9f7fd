#include "platform/prefs/StorageSync.h"

#include <emscripten/emscripten.h>

namespace platform
{
// The page copies the data directory to IndexedDB (page.js); copies asked for while one runs are made after it.
void StorageSync::Request()
{
    EM_ASM(Module.pinflowSyncStorage());
}
} // namespace platform
