#include "HapticsTypes.h"

#include "core/CoreTypes.h"
#include "haptics/HapticsManager.h"
#include "haptics/HapticsStartup.h"
#include "platform/data/ComponentRegistry.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define HAPTICS_TYPES(X) X(VXHaptics::Haptics::HapticsManager)

HAPTICS_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXHaptics
{
void RegisterHapticsTypes()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXCore::RegisterCoreTypes();
    HAPTICS_TYPES(PLATFORM_CALL_REGISTRATION)
    Haptics::InstallHapticsStage();
}
} // namespace VXHaptics
