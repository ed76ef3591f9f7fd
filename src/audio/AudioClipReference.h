#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/data/ComponentRegistry.h"

#include <memory>

namespace VXAudio
{
// A clip (may be none) and the volume every play of it is multiplied by.
struct AudioClipReference
{
    std::shared_ptr<platform::AudioClip> audioClip;
    float volume = 1.0f;
};
PLATFORM_RECORD(AudioClipReference, FIELD(audioClip), FIELD(volume))
} // namespace VXAudio
