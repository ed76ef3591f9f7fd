#include "GameSounds.h"

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/RoutineHost.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

using VXAudio::AudioManager;

namespace
{
const VXAudio::AudioClipReference* Entry(const std::string& name)
{
    const auto list = VXCore::Vovirare::Instance().Audio().GetAudioSoundList();
    if (!list)
        return nullptr;
    const VXAudio::AudioClipReference* entry = list->Find(name);
    if (!entry)
        platform::Log::Error("No sound-list entry named \"" + name + "\"");
    return entry && entry->audioClip ? entry : nullptr;
}

// Jingles may overlap: the music goes back to the volume it had before the first of them once the last one ends.
// The count lives with the host that runs the restoring routines: a new engine starts with none.
int s_ducks = 0;
float s_musicVolume = 1.0f;
platform::Weak<VXCore::RoutineHost> s_duckHost;

platform::Routine UnduckAfter(float seconds)
{
    co_await platform::WaitRealSeconds{seconds};
    if (--s_ducks == 0)
        VXCore::Tovaro::SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, s_musicVolume,
                                               GameSounds::UNDUCK_FADE_SECONDS);
}
} // namespace

void GameSounds::PlayOverMusic(const std::string& entry)
{
    const VXAudio::AudioClipReference* clip = Entry(entry);
    if (!clip)
        return;
    VXCore::Tovaro::PlaySFX(*clip, 0, true, false, {}, AudioManager::CHANNEL_SFX, 1.0f);
    AudioManager* manager = VXCore::Vovirare::Instance().Audio().Manager();
    platform::AudioSource* music = manager ? manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC) : nullptr;
    VXCore::RoutineHost* host = VXCore::RoutineHost::Instance();
    if (!music || !host)
        return;
    if (s_duckHost.Get() != host)
    {
        s_duckHost = host;
        s_ducks = 0;
    }
    if (s_ducks++ == 0)
        s_musicVolume = music->m_volume;
    VXCore::Tovaro::SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, s_musicVolume * DUCKED_MUSIC,
                                           DUCK_FADE_SECONDS);
    host->StartRoutine(UnduckAfter(static_cast<float>(clip->audioClip->Length())));
}

void GameSounds::PlayOneShot(const std::string& entry, float volume)
{
    if (const VXAudio::AudioClipReference* clip = Entry(entry))
        VXCore::Tovaro::PlayOneShotSFX(*clip, volume, AudioManager::CHANNEL_SFX, 1.0f);
}
