// The test program of audio: registers the types of its layer (and so of those it links), then runs the tests.
#include "audio/AudioTypes.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    VXAudio::RegisterAudioTypes();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
