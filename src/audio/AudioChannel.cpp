#include "AudioChannel.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <cmath>

namespace VXAudio
{
void AudioChannel::Init(std::shared_ptr<platform::AudioMixerGroup> mixerGroup)
{
    m_audioMixerGroup = std::move(mixerGroup);
    platform::AudioSource* source = m_audioSource.Get();
    if (!source)
    {
        source = &GetNode().AddComponent<platform::AudioSource>();
        source->m_playOnAwake = false;
        m_audioSource = source;
    }
    source->m_outputGroup = m_audioMixerGroup;
}

void AudioChannel::SetLooping(bool looping)
{
    if (platform::AudioSource* source = m_audioSource.Get())
    {
        source->m_loop = looping;
    }
}

void AudioChannel::Play(const AudioClipReference& clip, std::uint64_t delay, bool force, bool looping,
                        platform::Callback<> callback, float pitch)
{
    platform::AudioSource* source = m_audioSource.Get();
    if (!clip.audioClip || !source)
    {
        return;
    }
    if (source->IsPlaying() && !force)
    {
        return;
    }
    source->m_clip = clip.audioClip;
    source->m_pitch = pitch;
    m_callback = std::move(callback);
    source->m_volume = clip.volume * m_baseVolume;
    source->m_loop = looping;
    // The timer of a replaced clip would otherwise call the new callback before the new clip has ended.
    if (m_callbackFn)
    {
        StopRoutine(m_callbackFn);
    }
    m_callbackFn = StartRoutine(CallbackAfterClip(clip.audioClip->Length()));
    source->Play(delay);
}

platform::Routine AudioChannel::CallbackAfterClip(double seconds)
{
    co_await platform::WaitSeconds{seconds};
    m_callbackFn = {};
    // The callback as it is now; it may start the next clip and so replace itself.
    platform::Callback<> callback = m_callback;
    if (callback)
    {
        callback();
    }
}

void AudioChannel::PlayOneShot(const AudioClipReference& clip, float volume, float pitch)
{
    platform::AudioSource* source = m_audioSource.Get();
    if (!clip.audioClip || !source)
    {
        return;
    }
    source->PlayOneShot(clip.audioClip, clip.volume * volume);
    source->m_pitch = pitch;
}

void AudioChannel::Stop()
{
    if (platform::AudioSource* source = m_audioSource.Get())
    {
        source->Stop();
    }
}

void AudioChannel::StopPauseFade()
{
    if (m_pauseFn)
    {
        StopRoutine(m_pauseFn);
        m_pauseFn = {};
    }
}

void AudioChannel::Pause(float time)
{
    m_channelPaused = true;
    platform::AudioSource* source = m_audioSource.Get();
    if (!source)
    {
        return;
    }
    // A fade still running would carry on against the new request.
    StopPauseFade();
    if (platform::math::Approximately(time, 0.0f))
    {
        source->Pause();
        return;
    }
    m_pauseFn = StartRoutine(PauseFade(0.0f, time));
}

void AudioChannel::Unpause(float time)
{
    m_channelPaused = false;
    platform::AudioSource* source = m_audioSource.Get();
    if (!source)
    {
        return;
    }
    StopPauseFade();
    if (platform::math::Approximately(time, 0.0f))
    {
        // After a faded pause the source sits at volume 0; come back at the level a faded resume reaches.
        if (source->m_volume <= 0.0f)
        {
            source->m_volume = m_baseVolume;
        }
        source->UnPause();
        return;
    }
    m_pauseFn = StartRoutine(PauseFade(m_baseVolume, time));
}

platform::Routine AudioChannel::PauseFade(float target, float time)
{
    platform::AudioSource* source = m_audioSource.Get();
    const float start = source->m_volume;
    // Fading up is heard only from a playing source, whether the pause was faded or instant.
    if (target > 0.0f)
    {
        source->UnPause();
    }
    const float step = std::fabs(target - start) / time;
    for (;;)
    {
        source = m_audioSource.Get();
        if (!source)
        {
            co_return;
        }
        const float volume = source->m_volume;
        const bool reached = start <= target ? volume >= target : volume <= target;
        if (platform::math::Approximately(volume, target) || reached)
        {
            source->m_volume = target;
            if (target <= 0.0f)
            {
                source->Pause();
            }
            m_pauseFn = {};
            co_return;
        }
        source->m_volume = volume + (target > start ? step : -step) * platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
}
} // namespace VXAudio

PLATFORM_COMPONENT(VXAudio::AudioChannel, FIELD(m_baseVolume))
