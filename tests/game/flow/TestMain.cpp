// The test program of game/flow: registers the types of its layer (and so of those it links), then runs the tests.
#include "game/flow/GameFlowTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    RegisterGameFlowTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
