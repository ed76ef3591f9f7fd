// The test program of tests that load the shipped scenes and templates, which use the types of every layer:
// registers them all, as the app does, then runs the tests.
#include "app/AppRegistration.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    pinflow::RegisterEveryLayer();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
