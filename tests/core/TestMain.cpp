// The test program of core: registers the types of its layer (and so of those it links), then runs the tests.
#include "core/CoreTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXCore::RegisterCoreTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
