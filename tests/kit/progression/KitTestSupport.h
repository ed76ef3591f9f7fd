/*
 * Gives the kit tests a fresh engine, save store, clock and log, and takes them down again in an
 * order that leaves nothing behind for the next test. SetUp opens the store in a temporary
 * directory before it makes the engine; Tick then drives the frames, and Relaunch rebuilds both
 * from disk to show what was really saved. Kit singletons and events are static, so ForgetKitState
 * clears them before, after and within a test. Audio is left out until a test calls StartAudio.
 */
#pragma once

#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/Vovirare.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "core/utils/TimeUtils.h"
#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/ProgressRewardManager.h"
#include "kit/progression/ResourcesManager.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/SimplePaletteManager.h"
#include "kit/progression/UnlockManager.h"
#include "kit/progression/UpgradeManager.h"
#include "kit/progression/popups/OfflineEarningsPopUp.h"
#include "platform/app/Culture.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kit_test
{
// The shipped mixer and sound list, as the scene's audio interface hands them out.
class ShippedAudio final : public VXAudio::AudioManager::IDelegate
{
  public:
    // The resource root is global, so it is put back once both assets are loaded. The getters
    // below use the loaded mixer and list without a check, so both assets must be found.
    ShippedAudio()
    {
        // Loaded from the game's own assets whatever folder a test points the resources at.
        const std::string previous = platform::Resources::Root();
        platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
        m_mixer = platform::Resources::Load<platform::AudioMixer>("Audio/MainMixer");
        m_list = platform::Resources::Load<VXAudio::AudioSoundList>("Data/SoundList");
        platform::Resources::SetRoot(previous);
    }
    std::shared_ptr<platform::AudioMixer> GetAudioMixer() override
    {
        return m_mixer;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetAllSnapshot() override
    {
        return m_mixer->FindSnapshot("All");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetNoneSnapshot() override
    {
        return m_mixer->FindSnapshot("None");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetMusicSnapshot() override
    {
        return m_mixer->FindSnapshot("Music");
    }
    std::shared_ptr<platform::AudioMixerSnapshot> GetSFXSnapshot() override
    {
        return m_mixer->FindSnapshot("SFX");
    }
    std::shared_ptr<VXAudio::AudioSoundList> GetAudioSoundList() override
    {
        return m_list;
    }
    const VXAudio::AudioSoundList& List() const
    {
        return *m_list;
    }

  private:
    std::shared_ptr<platform::AudioMixer> m_mixer;
    std::shared_ptr<VXAudio::AudioSoundList> m_list;
};

// Exactly representable and longer than the widgets' 0.03 s tick delay, so every frame runs one tick.
constexpr float FRAME = 1.0f / 32.0f;

// A running engine over a save store and preference store in a temporary data directory, with every kit
// singleton and static event forgotten between tests, the culture pinned to en-US and the log captured.
class KitTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_previousCulture = platform::Culture::CurrentName();
        platform::Culture::SetCurrent("en-US");
        platform::Time::Reset();
        // Runs before the store and engine exist, so that no singleton or listener from an earlier
        // test sees them.
        ForgetKitState();
        m_log = std::make_shared<platform::CaptureLogSink>();
        // Added before the store is opened, so that lines logged while loading are captured too.
        platform::Log::AddSink(m_log);
        SetClock(1'700'000'000);
        OpenStore();
        m_engine = std::make_unique<platform::Engine>();
    }

    // The order matters: each access is set to null before the manager behind it is destroyed, and
    // the engine goes before the static state is forgotten. A fixture that overrides this must
    // still call it, or the global store, clock and culture carry over into the next test.
    void TearDown() override
    {
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
        m_audioManager.reset();
        m_engine.reset();
        ForgetKitState();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        m_manager.reset();
        platform::PreferenceStore::Instance().DeleteAll();
        platform::PreferenceStore::Instance().Open({});
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource({});
        platform::Log::RemoveSink(m_log);
        platform::Culture::SetCurrent(m_previousCulture);
    }

    // Flushes, drops everything in memory and starts the store and engine again from disk, as a new launch.
    void Relaunch()
    {
        // Has to come first, while the save data manager is still installed; after that the memory
        // is dropped.
        VXCore::Vovirare::Instance().Core().SaveBucketData();
        // Nodes and components end with the engine, so references taken before a relaunch must not
        // be used after it. Static events are cleared as well, while the clock, the log and any
        // audio manager stay as they are.
        m_engine.reset();
        ForgetKitState();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        m_manager.reset();
        OpenStore();
        m_engine = std::make_unique<platform::Engine>();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_engine->Tick(FRAME);
    }

    static void SetClock(std::int64_t epochSeconds)
    {
        s_epochSeconds = epochSeconds;
        // The source captures nothing and reads the static seconds at each call, so AdvanceClock
        // needs no new source. It answers in milliseconds: 1'700'000'000 s becomes
        // 1'700'000'000'000.
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] { return s_epochSeconds * 1000; });
    }
    static void AdvanceClock(std::int64_t seconds)
    {
        s_epochSeconds += seconds;
    }

    static platform::Text& MakeLabel(const std::string& name, platform::Node* parent = nullptr)
    {
        return platform::Node::Create(name, parent)->AddComponent<platform::Text>();
    }

    template <class T> static T& MakeOnNode(const std::string& name)
    {
        return platform::Node::Create(name)->AddComponent<T>();
    }

    bool Logged(const std::string& line) const
    {
        return m_log->Count(line) > 0;
    }

    // An audio manager over the shipped audio data on OpenAL Soft's null back end, installed as the audio access.
    void StartAudio()
    {
        // The back end is chosen before the audio manager is created, so that the tests need no
        // sound device.
        platform::AudioSystem::PreferBackEnds("null");
        m_audio = std::make_unique<ShippedAudio>();
        m_audioManager = std::make_unique<VXAudio::AudioManager>();
        // The manager gets a plain pointer to the delegate, so m_audio must outlive it. TearDown
        // resets the manager first, and m_audio goes later with the fixture.
        m_audioManager->Initialise(m_audio.get());
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(m_audioManager.get());
    }
    platform::AudioSource& Effects() const
    {
        // Needs StartAudio to have run, as does SoundList; without it the pointers used here are
        // null.
        return *m_audioManager->GetAudioSourceForChannel(VXAudio::AudioManager::CHANNEL_SFX);
    }
    const VXAudio::AudioSoundList& SoundList() const
    {
        return m_audio->List();
    }

    // Declared first among the members, so it is destroyed after the others here, once nothing
    // uses the files in it.
    ScopedTempDirectory m_dir;
    std::shared_ptr<platform::CaptureLogSink> m_log;
    std::unique_ptr<VXCore::SaveData::SaveDataManager> m_manager;
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<ShippedAudio> m_audio;
    std::unique_ptr<VXAudio::AudioManager> m_audioManager;

  private:
    // Shared by SetUp and Relaunch. The store is opened on the directory first, then a manager is
    // built over it and initialised, and only then installed as the core access. On a relaunch the
    // old manager must already be gone.
    void OpenStore()
    {
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        m_manager = std::make_unique<VXCore::SaveData::SaveDataManager>(platform::PreferenceStore::Instance());
        m_manager->Initialise(&m_project);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(m_manager.get());
    }

    // A kit class that gains a static instance or event needs a line here, or its state and
    // listeners leak into the next test and survive a Relaunch. Listeners often capture a fixture,
    // so one left behind would point at a destroyed object.
    static void ForgetKitState()
    {
        using namespace VXGameplay;
        SimpleBank::ResetStaticState();
        ResourcesManager::ResetStaticState();
        ExperienceManager::ResetStaticState();
        UpgradeManager::ResetStaticState();
        CosmeticManager::ResetStaticState();
        ProgressRewardManager::ResetStaticState();
        ScoreManager::ResetStaticState();
        SimplePaletteManager::ResetStaticState();
        VXUserInterface::OfflineEarningsPopUp::ResetStaticState();
        SimpleBank::MoneyValueChanged.Clear();
        ResourcesManager::ResourceValueChanged.Clear();
        ExperienceManager::XPChanged.Clear();
        ExperienceManager::LevelUp.Clear();
        UpgradeManager::UpgradeUpgraded.Clear();
        UnlockManager::CosmeticUnlocked.Clear();
        UnlockManager::CosmeticEquipped.Clear();
        UnlockManager::CosmeticSkipped.Clear();
        ScoreManager::ScoreChanged.Clear();
        ScoreManager::PlacementChanged.Clear();
    }

    // Static because the clock source and the static clock functions use it without a fixture
    // object.
    static inline std::int64_t s_epochSeconds = 0;
    std::string m_previousCulture;
    // The save data manager holds a pointer to this. It is declared after m_manager and so
    // destroyed before it, which is why TearDown resets the manager explicitly.
    ProjectSaveDataInterface m_project;
};
} // namespace kit_test
