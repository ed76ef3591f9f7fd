// The test program of game/gameplay: registers the types of its layer (and so of those it links), then runs the tests.
#include "game/gameplay/GameplayTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    RegisterGameplayTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
