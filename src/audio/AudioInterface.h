/*
 * Holds the audio assets as component fields and hands them to the audio manager through the
 * delegate interface. The manager asks for the mixer when it builds its channels, but for a
 * snapshot or the sound list at each use, so a later change to those fields takes effect at the
 * next request.
 */
#pragma once

#include "AudioManager.h"
#include "AudioSoundList.h"

#include "core/BaseBehaviour.h"
#include "platform/audio/AudioMixer.h"

#include <memory>

namespace VXAudio
{
// The scene's audio data for the audio manager: the mixer, its four snapshots and the sound list.
class AudioInterface final : public VXCore::BaseBehaviour, public AudioManager::IDelegate
{
  public:
    // Its group order fixes the channel numbers. When null, the manager logs an error and builds
    // no channels.
    std::shared_ptr<platform::AudioMixer> m_audioMixer;
    // A null snapshot leaves the mixer as it is when the manager would switch to it.
    std::shared_ptr<platform::AudioMixerSnapshot> m_allSnapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> m_noneSnapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> m_musicSnapshot;
    std::shared_ptr<platform::AudioMixerSnapshot> m_sfxSnapshot;
    std::shared_ptr<AudioSoundList> m_audioSoundList;

    std::shared_ptr<platform::AudioMixer> GetAudioMixer() override
    {
        return m_audioMixer;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetAllSnapshot() override
    {
        return m_allSnapshot;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetNoneSnapshot() override
    {
        return m_noneSnapshot;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetMusicSnapshot() override
    {
        return m_musicSnapshot;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetSFXSnapshot() override
    {
        return m_sfxSnapshot;
    }
    std::shared_ptr<AudioSoundList> GetAudioSoundList() override
    {
        return m_audioSoundList;
    }
};
} // namespace VXAudio
