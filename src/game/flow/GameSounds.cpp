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
#include "platform/time/Time.h"

#include <map>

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
// When each rate-limited entry last started, unscaled seconds.
std::map<std::string, double> s_lastStarts;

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
    // With the Sound switch off the jingle is not heard, and the music must not dip under silence.
    if (!VXCore::Vovirare::Instance().Audio().SFXEnabled())
        return;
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

void GameSounds::PlayEffect(const std::string& entry, float volume, float minGapSeconds)
{
    const VXAudio::AudioClipReference* clip = Entry(entry);
    if (!clip)
        return;
    if (minGapSeconds > 0.0f)
    {
        const double now = platform::Time::unscaledTimeAsDouble;
        // A clock that went back (a new engine) starts afresh.
        const auto found = s_lastStarts.find(entry);
        if (found != s_lastStarts.end() && now >= found->second && now - found->second < minGapSeconds)
            return;
        s_lastStarts[entry] = now;
    }
    VXCore::Tovaro::PlayEffectSFX(*clip, volume, 1.0f);
}

int GameSounds::StartLoop(const std::string& entry, float volume)
{
    const VXAudio::AudioClipReference* clip = Entry(entry);
    return clip ? VXCore::Tovaro::StartLoopSFX(*clip, volume) : 0;
}

void GameSounds::SetLoopVolume(int loop, float volume)
{
    VXCore::Tovaro::SetLoopVolumeSFX(loop, volume);
}

void GameSounds::StopLoop(int loop)
{
    VXCore::Tovaro::StopLoopSFX(loop);
}

void GameSounds::PlayOneShot(const std::string& entry, float volume)
{
    if (const VXAudio::AudioClipReference* clip = Entry(entry))
        VXCore::Tovaro::PlayOneShotSFX(*clip, volume, AudioManager::CHANNEL_SFX, 1.0f);
}
