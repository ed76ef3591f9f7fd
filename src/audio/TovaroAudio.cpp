/*
 * Passes Tovaro's audio calls on to the audio access that Vovirare holds, so game code can play
 * sounds without handling either. The access is fetched again on each call, so installing or
 * removing the audio manager takes effect from the next call on.
 */
#include "AudioAccess.h"

#include "core/Tovaro.h"

namespace VXCore
{
// The callback arrives by value and is moved on, so it is not copied again here.
void Tovaro::PlaySFX(const VXAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                     platform::Callback<> callback, std::int32_t channel, float pitch)
{
    Vovirare::Instance().Audio().PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Tovaro::PlayMusic(const VXAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                       platform::Callback<> callback, std::int32_t channel, float pitch)
{
    Vovirare::Instance().Audio().PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}

void Tovaro::PlayOneShotSFX(const VXAudio::AudioClipReference& clip, float volume, std::int32_t channel, float pitch)
{
    Vovirare::Instance().Audio().PlayOneShotSFX(clip, volume, channel, pitch);
}

void Tovaro::PlayEffectSFX(const VXAudio::AudioClipReference& clip, float volume, float pitch)
{
    Vovirare::Instance().Audio().PlayEffectSFX(clip, volume, pitch);
}

// Keep the returned number: SetLoopVolumeSFX and StopLoopSFX need it to name this loop.
int Tovaro::StartLoopSFX(const VXAudio::AudioClipReference& clip, float volume)
{
    return Vovirare::Instance().Audio().StartLoopSFX(clip, volume);
}

void Tovaro::SetLoopVolumeSFX(int loop, float volume)
{
    Vovirare::Instance().Audio().SetLoopVolumeSFX(loop, volume);
}

void Tovaro::StopLoopSFX(int loop)
{
    Vovirare::Instance().Audio().StopLoopSFX(loop);
}

// Nothing here checks that the channel belongs to effects; the number passed alone selects what
// Stop acts on.
void Tovaro::StopSFX(std::int32_t channel)
{
    Vovirare::Instance().Audio().Stop(channel);
}

void Tovaro::SetChannelVolume(std::int32_t channel, float volume)
{
    Vovirare::Instance().Audio().SetChannelVolume(channel, volume);
}

void Tovaro::SetChannelVolumeInTime(std::int32_t channel, float volume, float time)
{
    Vovirare::Instance().Audio().SetChannelVolumeInTime(channel, volume, time);
}
} // namespace VXCore
