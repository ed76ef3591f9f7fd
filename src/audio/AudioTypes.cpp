#include "AudioTypes.h"

#include "audio/AudioAutoButton.h"
#include "audio/AudioChannel.h"
#include "audio/AudioInterface.h"
#include "audio/AudioSoundList.h"
#include "audio/AudioStartup.h"
#include "audio/BackgroundMusic.h"
#include "audio/EffectVoices.h"
#include "audio/SoundToggleWidget.h"
#include "core/CoreTypes.h"
#include "platform/data/ComponentRegistry.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define AUDIO_TYPES(X)                                                                                                 \
    X(VXAudio::AudioAutoButton)                                                                                        \
    X(VXAudio::AudioChannel)                                                                                           \
    X(VXAudio::AudioInterface)                                                                                         \
    X(VXAudio::AudioSoundList)                                                                                         \
    X(VXAudio::BackgroundMusic)                                                                                        \
    X(VXAudio::EffectVoices)                                                                                           \
    X(VXGameplay::SoundToggleWidget)

AUDIO_TYPES(PLATFORM_DECLARE_REGISTRATION)

namespace VXAudio
{
void RegisterAudioTypes()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    VXCore::RegisterCoreTypes();
    AUDIO_TYPES(PLATFORM_CALL_REGISTRATION)
    InstallAudioStage();
}
} // namespace VXAudio
