#include "AppRegistration.h"

#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "game/flow/GameFlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "haptics/HapticsTypes.h"
#include "kit/motion/KitMotionTypes.h"
#include "kit/progression/KitProgressionTypes.h"
#include "platform/PlatformTypes.h"
#include "ui/UITypes.h"

#include <utility>

namespace pinflow
{
void RegisterEveryLayer()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    platform::RegisterPlatformTypes();
    VXCore::RegisterCoreTypes();
    VXHaptics::RegisterHapticsTypes();
    VXAudio::RegisterAudioTypes();
    VXUserInterface::RegisterUITypes();
    VXGameplay::RegisterKitMotionTypes();
    VXGameplay::RegisterKitProgressionTypes();
    RegisterGameFlowTypes();
    RegisterGameplayTypes();
    AddPreferenceStoreHook();
    AddGameControllerHooks();
    AddCharacterLooks();
    AddWorldReplayTargets();
    AddStateHashHooks();
}
} // namespace pinflow
