// The test program of kit/progression: registers the types of its layer (and so of those it links), then runs the
// tests.
#include "kit/progression/KitProgressionTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXGameplay::RegisterKitProgressionTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
