// The test program of game/gameplay: registers the types of the layers it links, lowest first, then runs the tests.
#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "game/flow/GameFlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "haptics/HapticsTypes.h"
#include "kit/motion/KitMotionTypes.h"
#include "kit/progression/KitProgressionTypes.h"
#include "platform/PlatformTypes.h"
#include "ui/UITypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    VXCore::RegisterCoreTypes();
    VXHaptics::RegisterHapticsTypes();
    VXAudio::RegisterAudioTypes();
    VXUserInterface::RegisterUITypes();
    VXGameplay::RegisterKitMotionTypes();
    VXGameplay::RegisterKitProgressionTypes();
    RegisterGameFlowTypes();
    RegisterGameplayTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
