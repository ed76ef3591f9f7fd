#pragma once

#include "AudioClipReference.h"
#include "AudioManager.h"

#include "platform/scene/Delegate.h"

#include <cstdint>
#include <memory>

namespace VXAudio
{
class AudioSoundList;

// Vovirare's audio access: forwards to the audio manager installed by the start-up. Without one it plays nothing
// and reads the switches as on.
class AudioAccess
{
  public:
    explicit AudioAccess(AudioManager* manager = nullptr) : m_manager(manager)
    {
    }

    AudioManager* Manager() const
    {
        return m_manager;
    }

    // Both call AudioManager::Play; the channel decides what the sound is.
    void PlaySFX(const AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true, bool looping = false,
                 platform::Callback<> callback = {}, std::int32_t channel = AudioManager::CHANNEL_SFX,
                 float pitch = 1.0f);
    void PlayMusic(const AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true, bool looping = false,
                   platform::Callback<> callback = {}, std::int32_t channel = AudioManager::CHANNEL_MUSIC,
                   float pitch = 1.0f);
    void PlayOneShotSFX(const AudioClipReference& clip, float volume = 1.0f,
                        std::int32_t channel = AudioManager::CHANNEL_SFX, float pitch = 1.0f);
    // Sounds of the world, mixed on the effects channel's voices (AudioManager::PlayEffect); loops by number.
    void PlayEffectSFX(const AudioClipReference& clip, float volume = 1.0f, float pitch = 1.0f);
    int StartLoopSFX(const AudioClipReference& clip, float volume = 1.0f);
    void SetLoopVolumeSFX(int loop, float volume);
    void StopLoopSFX(int loop);
    void SetChannelVolume(std::int32_t channel, float volume);
    void SetChannelVolumeInTime(std::int32_t channel, float volume, float time);
    void Stop(std::int32_t channel);
    std::shared_ptr<AudioSoundList> GetAudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

  private:
    AudioManager* m_manager;
};
} // namespace VXAudio
