#pragma once

#include "AudioClipReference.h"

#include "platform/math/Math.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
} // namespace platform

namespace VXAudio
{
class AudioChannel;
class AudioSoundList;
class EffectVoices;

// Plays the game's sounds on one channel per mixer group and keeps the music and effects switches, applied by
// moving the mixer to one of four snapshots and kept in the save store ("Audio" bucket). Created once by the
// framework's start-up.
class AudioManager
{
  public:
    // A channel number is the index of the mixer group in the mixer's order.
    static constexpr std::int32_t CHANNEL_ONESHOT = -1;
    static constexpr std::int32_t CHANNEL_MASTER = 0;
    static constexpr std::int32_t CHANNEL_MUSIC = 1;
    static constexpr std::int32_t CHANNEL_SFX = 2;

    // Provider of the mixer, its four snapshots and the sound list.
    class IDelegate
    {
      public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<platform::AudioMixer> GetAudioMixer() = 0;
        virtual std::shared_ptr<platform::AudioMixerSnapshot> GetAllSnapshot() = 0;
        virtual std::shared_ptr<platform::AudioMixerSnapshot> GetNoneSnapshot() = 0;
        virtual std::shared_ptr<platform::AudioMixerSnapshot> GetMusicSnapshot() = 0;
        virtual std::shared_ptr<platform::AudioMixerSnapshot> GetSFXSnapshot() = 0;
        virtual std::shared_ptr<AudioSoundList> GetAudioSoundList() = 0;
    };

    AudioManager() = default;
    // The channel nodes go with the manager.
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Without a provider there are no channels and every sound plays once at the origin. A provider that is a
    // component is forgotten when it is destroyed.
    void Initialise(IDelegate* del);

    bool MusicEnabled() const
    {
        return m_musicEnabled;
    }
    // Sets the switch, applies both switches and stores both.
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const
    {
        return m_sfxEnabled;
    }
    void SetSFXEnabled(bool enabled);
    std::shared_ptr<AudioSoundList> GetAudioSoundList() const;

    // On an existing channel, AudioChannel::Play; otherwise the clip once at the origin.
    void Play(const AudioClipReference& clipRef, std::int32_t channel, std::uint64_t delay, bool force, bool looping,
              platform::Callback<> callback, float pitch);
    void PlayOneShot(const AudioClipReference& clip, std::int32_t channel, float volume, float pitch);
    // Sounds of the world on the effects channel's group, mixed by EffectVoices' rules (overlapping, a cap on copies
    // of one clip, pitch varied on repeats); without channels, the clip once at the origin. A loop is 0 when it could
    // not start; the loop calls ignore 0 and loops already stopped.
    void PlayEffect(const AudioClipReference& clip, float volume, float pitch);
    int StartEffectLoop(const AudioClipReference& clip, float volume);
    void SetEffectLoopVolume(int loop, float volume);
    void StopEffectLoop(int loop);
    EffectVoices* GetEffectVoices() const;
    // The clip once at position on a temporary source; the reference's volume is not applied.
    void PlayClipAtPoint(const AudioClipReference& clip, const platform::Vector3& position);
    // Missing and negative channels are ignored.
    void Stop(std::int32_t channel);

    // nullptr for a number that is not a channel.
    AudioChannel* GetChannel(std::int32_t channel) const;
    platform::AudioSource* GetAudioSourceForChannel(std::int32_t channel) const;
    // These need an existing channel; any other number is logged as an error and ignored.
    void SetLooping(std::int32_t channel, bool looping);
    // At once when time <= 0, otherwise a linear fade over time seconds of scaled time. Either replaces a fade
    // still running on the channel.
    void SetChannelVolumeInTime(std::int32_t channel, float volume, float time);
    void PauseChannel(std::int32_t channel, float time);
    void UnpauseChannel(std::int32_t channel, float time);
    std::int32_t ChannelCount() const
    {
        return static_cast<std::int32_t>(m_channels.size());
    }

    // Silence during an advertisement, and the switches again afterwards.
    void MuteForAds();
    void HandleAdStartedShow()
    {
        MuteForAds();
    }
    void HandleAdShown(const std::string& placement);
    void HandleAdFailedShow();

  private:
    IDelegate* Delegate() const;
    void BuildChannels();
    void DestroyChannels();
    AudioChannel* ExistingChannel(std::int32_t channel, const char* operation) const;
    void ApplySwitches();
    void StoreSwitches();
    void StopVolumeFade(std::int32_t channel);
    static platform::Routine FadeVolume(platform::Weak<platform::AudioSource> source, float volume, float time);

    IDelegate* m_delegate = nullptr;
    std::shared_ptr<platform::Object*> m_delegateAnchor; // set when the provider is a scene object
    std::vector<platform::Weak<AudioChannel>> m_channels;
    platform::Weak<EffectVoices> m_effects;
    // The running volume fade of each channel, by index; a new volume request replaces it.
    std::vector<platform::RoutineHandle> m_volumeFades;
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
};
} // namespace VXAudio
