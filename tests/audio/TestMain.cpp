// The test program of audio: registers the types of the layers it links, lowest first, then runs the tests.
#include "audio/AudioTypes.h"
#include "core/CoreTypes.h"
#include "platform/PlatformTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    VXCore::RegisterCoreTypes();
    VXAudio::RegisterAudioTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
