#include "AudioInterface.h"

#include "platform/data/ComponentRegistry.h"

PLATFORM_COMPONENT(VXAudio::AudioInterface, field("m_audioMixer", &VXAudio::AudioInterface::m_audioMixer),
                   field("m_allSnapshot", &VXAudio::AudioInterface::m_allSnapshot),
                   field("m_noneSnapshot", &VXAudio::AudioInterface::m_noneSnapshot),
                   field("m_musicSnapshot", &VXAudio::AudioInterface::m_musicSnapshot),
                   field("m_sfxSnapshot", &VXAudio::AudioInterface::m_sfxSnapshot),
                   field("m_audioSoundList", &VXAudio::AudioInterface::m_audioSoundList))
