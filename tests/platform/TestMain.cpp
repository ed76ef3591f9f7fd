// The test program of platform: registers the types of its layer (and so of those it links), then runs the tests.
#include "platform/PlatformTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
