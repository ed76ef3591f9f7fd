// The test program of kit/motion: registers the types of its layer (and so of those it links), then runs the tests.
#include "kit/motion/KitMotionTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXGameplay::RegisterKitMotionTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
