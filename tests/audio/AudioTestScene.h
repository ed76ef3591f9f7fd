#pragma once

#include "audio/AudioAccess.h"
#include "audio/AudioChannel.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/RoutineHost.h"
#include "core/Vovirare.h"
#include "core/save/SaveDataManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace audio_test
{
// Exactly representable; every clip length the tests count in is a whole number of these.
constexpr float DT = 1.0f / 64.0f;

// The shipped mixer and sound list, handed out as the scene's audio interface would.
class ShippedAudio final : public VXAudio::AudioManager::IDelegate
{
  public:
    ShippedAudio()
        : m_mixer(platform::Resources::Load<platform::AudioMixer>("Audio/MainMixer")),
          m_list(platform::Resources::Load<VXAudio::AudioSoundList>("Data/SoundList"))
    {
    }
    std::shared_ptr<platform::AudioMixer> GetAudioMixer() override
    {
        return m_mixer;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetAllSnapshot() override
    {
        return Snapshot("All");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetNoneSnapshot() override
    {
        return Snapshot("None");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetMusicSnapshot() override
    {
        return Snapshot("Music");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetSFXSnapshot() override
    {
        return Snapshot("SFX");
    }
    std::shared_ptr<VXAudio::AudioSoundList> GetAudioSoundList() override
    {
        return m_list;
    }

    const platform::AudioMixer& Mixer() const
    {
        return *m_mixer;
    }
    // The snapshot the mixer was last moved to; "" before any move.
    std::string CurrentSnapshot() const
    {
        return m_mixer->TargetSnapshot() ? m_mixer->TargetSnapshot()->Name() : "";
    }
    const VXAudio::AudioSoundList& List() const
    {
        return *m_list;
    }

  private:
    std::shared_ptr<platform::AudioMixerSnapshot> Snapshot(const char* name)
    {
        return m_mixer->FindSnapshot(name);
    }

    std::shared_ptr<platform::AudioMixer> m_mixer;
    std::shared_ptr<VXAudio::AudioSoundList> m_list;
};

// An engine on OpenAL Soft's null back end with the framework save store in a fresh data directory and the core
// access installed, as the start-up leaves them before its audio stage.
class AudioScene : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::AudioSystem::PreferBackEnds("null");
        // Cached assets would carry a mixer's snapshot from one test into the next.
        platform::Resources::ClearCache();
        platform::Input::Reset();
        VXCore::RoutineHost::ResetStaticState();
        OpenStore();
    }

    void TearDown() override
    {
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        m_store.reset();
        platform::PreferenceStore::Instance().DeleteAll();
        platform::Resources::ClearCache();
        platform::Input::Reset();
        VXCore::RoutineHost::ResetStaticState();
    }

    // Loads the store from the data directory, as a new run of the game does.
    void OpenStore()
    {
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        m_store = std::make_unique<VXCore::SaveData::SaveDataManager>(platform::PreferenceStore::Instance());
        m_store->Initialise(nullptr);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(m_store.get());
    }

    // A manager over the shipped audio data, installed as Vovirare's audio access.
    VXAudio::AudioManager& StartManager()
    {
        m_manager = std::make_unique<VXAudio::AudioManager>();
        m_manager->Initialise(&m_audio);
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(m_manager.get());
        return *m_manager;
    }

    platform::AudioSource& Source(std::int32_t channel)
    {
        return *m_manager->GetAudioSourceForChannel(channel);
    }

    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_engine.Tick(DT);
        }
    }
    void TickSeconds(double seconds)
    {
        Tick(static_cast<int>(seconds / DT + 0.5));
    }

    ScopedTempDirectory m_dir;
    platform::Engine m_engine;
    std::unique_ptr<VXCore::SaveData::SaveDataManager> m_store;
    ShippedAudio m_audio;
    std::unique_ptr<VXAudio::AudioManager> m_manager;
};
} // namespace audio_test
