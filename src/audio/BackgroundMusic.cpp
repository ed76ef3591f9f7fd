/*
 * At start, looks up the configured entry in the sound list and passes it on as looping music; a
 * missing list ends this quietly, while an unknown name is logged.
 */
#include "BackgroundMusic.h"

#include "AudioAccess.h"
#include "AudioSoundList.h"

#include "core/Vovirare.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXAudio
{
void BackgroundMusic::Start()
{
    AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    // Keeps the list alive while entry points into it.
    std::shared_ptr<AudioSoundList> list = audio.GetAudioSoundList();
    if (!list)
    {
        return;
    }
    const AudioClipReference* entry = list->Find(m_soundListEntry);
    if (!entry)
    {
        platform::Log::Error("BackgroundMusic: the sound list has no entry \"" + m_soundListEntry + "\"");
        return;
    }
    audio.PlayMusic(*entry, 0, true, true, {}, AudioManager::CHANNEL_MUSIC, 1.0f);
}
} // namespace VXAudio

PLATFORM_COMPONENT(VXAudio::BackgroundMusic, FIELD(m_soundListEntry))
