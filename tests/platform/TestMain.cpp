// The test program of platform: registers the types of the layers it links, lowest first, then runs the tests.
#include "platform/PlatformTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
