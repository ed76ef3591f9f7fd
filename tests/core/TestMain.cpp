// The test program of core: registers the types of the layers it links, lowest first, then runs the tests.
#include "core/CoreTypes.h"
#include "platform/PlatformTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    platform::RegisterPlatformTypes();
    VXCore::RegisterCoreTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
