// The test program of haptics: registers the types of the layers it links, lowest first, then runs the tests.
#include "core/CoreTypes.h"
#include "haptics/HapticsTypes.h"
#include "platform/PlatformTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    VXCore::RegisterCoreTypes();
    VXHaptics::RegisterHapticsTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
