// The test program of ui: registers the types of its layer (and so of those it links), then runs the tests.
#include "ui/UITypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXUserInterface::RegisterUITypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
