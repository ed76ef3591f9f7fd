#include "CoreTypes.h"

#include "core/Bootstrap.h"
#include "core/RoutineHost.h"
#include "core/UIAnimator.h"
#include "core/UIAnimatorValidation.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ComponentRegistry.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define CORE_TYPES(X)                                                                                                  \
    X(VXCore::Bootstrap)                                                                                               \
    X(ProjectSaveDataInterface)                                                                                        \
    X(VXCore::RoutineHost)                                                                                             \
    X(VXCore::UI::UIAnimator)

CORE_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXCore
{
void RegisterCoreTypes()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    platform::RegisterPlatformTypes();
    CORE_TYPES(PLATFORM_CALL_REGISTRATION)
    UI::AddUIAnimatorValidationRule();
}
} // namespace VXCore
