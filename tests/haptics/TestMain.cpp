// The test program of haptics: registers the types of its layer (and so of those it links), then runs the tests.
#include "haptics/HapticsTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXHaptics::RegisterHapticsTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
