#pragma once

#include "AudioClipReference.h"

#include "core/BaseBehaviour.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Delegate.h"

#include <cstdint>
#include <memory>

namespace VXAudio
{
// One channel of the audio manager: an audio source routed to one mixer group, with its own volume factor, an
// end-of-clip callback and faded pause and resume. Lives on its own node, which survives scene loads.
class AudioChannel final : public VXCore::BaseBehaviour
{
  public:
    // Volume factor applied to every clip started with Play.
    float m_baseVolume = 1.0f;

    // Adds the channel's audio source to its node and routes it to mixerGroup.
    void Init(std::shared_ptr<platform::AudioMixerGroup> mixerGroup);

    void SetVolume(float volume)
    {
        m_baseVolume = volume;
    }
    float GetVolume() const
    {
        return m_baseVolume;
    }
    bool GetChannelPaused() const
    {
        return m_channelPaused;
    }
    void SetLooping(bool looping);

    // Plays clip after delay samples (44 100 per second) unless the channel is busy and force is false. callback is
    // called once the clip's length (in scaled seconds) has passed.
    void Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
              platform::Callback<> callback, float pitch);
    // Plays clip once over whatever the channel plays, at clip volume x volume, then sets the channel's pitch.
    void PlayOneShot(const AudioClipReference& clip, float volume, float pitch);
    void Stop();
    // Pauses at once (time about 0) or after fading to silence over time seconds.
    void Pause(float time);
    // Resumes at once (time about 0) or fading up to m_baseVolume over time seconds.
    void Unpause(float time);

    platform::AudioSource* GetAudioSource() const
    {
        return m_audioSource.Get();
    }
    const std::shared_ptr<platform::AudioMixerGroup>& GetAudioMixerGroup() const
    {
        return m_audioMixerGroup;
    }

  private:
    platform::Routine CallbackAfterClip(double seconds);
    platform::Routine PauseFade(float target, float time);
    void StopPauseFade();

    platform::Weak<platform::AudioSource> m_audioSource;
    platform::Callback<> m_callback;
    std::shared_ptr<platform::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    platform::RoutineHandle m_pauseFn;
    platform::RoutineHandle m_callbackFn;
};
} // namespace VXAudio
