/*
 * Registers AudioInterface with the component registry, naming its mixer, snapshot and sound list
 * fields.
 */
#include "AudioInterface.h"

#include "platform/data/ComponentRegistry.h"

PLATFORM_COMPONENT(VXAudio::AudioInterface, FIELD(m_audioMixer), FIELD(m_allSnapshot), FIELD(m_noneSnapshot),
                   FIELD(m_musicSnapshot), FIELD(m_sfxSnapshot), FIELD(m_audioSoundList))
