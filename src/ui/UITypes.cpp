#include "UITypes.h"

#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "haptics/HapticsTypes.h"
#include "platform/data/ComponentRegistry.h"
#include "ui/popups/CoreUIInterface.h"
#include "ui/popups/PopUpBase.h"
#include "ui/popups/PopUpInfo.h"
#include "ui/popups/PopUpSettings.h"
#include "ui/popups/PopUpSummary.h"
#include "ui/popups/SettingsButton.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define UI_TYPES(X)                                                                                                    \
    X(VXCore::UI::CoreUIInterface)                                                                                     \
    X(VXCore::UI::PopUpBase)                                                                                           \
    X(VXCore::UI::PopUpInfo)                                                                                           \
    X(VXUserInterface::PopUpSettings)                                                                                  \
    X(VXUserInterface::SettingsButton)

UI_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXUserInterface
{
void RegisterUITypes()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXCore::RegisterCoreTypes();
    VXHaptics::RegisterHapticsTypes();
    VXAudio::RegisterAudioTypes();
    UI_TYPES(PLATFORM_CALL_REGISTRATION)
    VXCore::UI::ReportPopUpsInRunSummary();
}
} // namespace VXUserInterface
