/*
 * Passes sound requests on to an audio manager that it points to but does not own. The pointer is
 * tested before each use, so callers need no check of their own: commands without a manager do
 * nothing and queries answer with a fixed value. Music and effects take the same path into the
 * manager and differ only in their default channel.
 */
#include "AudioAccess.h"

#include "AudioSoundList.h"

namespace VXAudio
{
void AudioAccess::PlaySFX(const AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                          platform::Callback<> callback, std::int32_t channel, float pitch)
{
    if (m_manager)
    {
        // The manager takes the channel second, ahead of the delay. Both are integers, so swapped
        // arguments would still compile.
        m_manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayMusic(const AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                            platform::Callback<> callback, std::int32_t channel, float pitch)
{
    if (m_manager)
    {
        m_manager->Play(clipRef, channel, delay, force, looping, std::move(callback), pitch);
    }
}

void AudioAccess::PlayOneShotSFX(const AudioClipReference& clip, float volume, std::int32_t channel, float pitch)
{
    if (m_manager)
    {
        m_manager->PlayOneShot(clip, channel, volume, pitch);
    }
}

void AudioAccess::PlayEffectSFX(const AudioClipReference& clip, float volume, float pitch)
{
    if (m_manager)
    {
        m_manager->PlayEffect(clip, volume, pitch);
    }
}

int AudioAccess::StartLoopSFX(const AudioClipReference& clip, float volume)
{
    // 0 is also the manager's answer for a loop that could not start, so callers handle both cases
    // alike.
    return m_manager ? m_manager->StartEffectLoop(clip, volume) : 0;
}

void AudioAccess::SetLoopVolumeSFX(int loop, float volume)
{
    if (m_manager)
    {
        m_manager->SetEffectLoopVolume(loop, volume);
    }
}

void AudioAccess::StopLoopSFX(int loop)
{
    if (m_manager)
    {
        m_manager->StopEffectLoop(loop);
    }
}

void AudioAccess::SetChannelVolume(std::int32_t channel, float volume)
{
    // A time of 0 makes the manager set the volume at once and end a fade still running on the
    // channel.
    SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioAccess::SetChannelVolumeInTime(std::int32_t channel, float volume, float time)
{
    if (m_manager)
    {
        m_manager->SetChannelVolumeInTime(channel, volume, time);
    }
}

void AudioAccess::Stop(std::int32_t channel)
{
    if (m_manager)
    {
        m_manager->Stop(channel);
    }
}

std::shared_ptr<AudioSoundList> AudioAccess::GetAudioSoundList() const
{
    // Null also when the manager has no provider, so callers must check the result.
    return m_manager ? m_manager->GetAudioSoundList() : nullptr;
}

bool AudioAccess::SFXEnabled() const
{
    return m_manager ? m_manager->SFXEnabled() : true;
}

void AudioAccess::SetSFXEnabled(bool enabled)
{
    if (m_manager)
    {
        m_manager->SetSFXEnabled(enabled);
    }
}

bool AudioAccess::MusicEnabled() const
{
    return m_manager ? m_manager->MusicEnabled() : true;
}

void AudioAccess::SetMusicEnabled(bool enabled)
{
    if (m_manager)
    {
        m_manager->SetMusicEnabled(enabled);
    }
}
} // namespace VXAudio
