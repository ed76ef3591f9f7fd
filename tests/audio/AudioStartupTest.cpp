/*
 * Runs the shipped main scene through the real start-up and checks the audio it leaves behind: the
 * installed manager, its snapshot, the looping music and the removal of it all. Each test starts
 * an engine, calls StartMainScene and then reaches the manager through Vovirare's audio access.
 * The fixture supplies no manager of its own; it prepares process-wide state such as the asset
 * root, preference store and log sink, and resets most of it afterwards. StoreSwitches has to run
 * before the scene starts, because the switches are read during start-up.
 */
#include "audio/AudioAccess.h"
#include "audio/AudioChannel.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/Bootstrap.h"
#include "core/RoutineHost.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/save/BucketAudio.h"
#include "core/save/SaveDataManager.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using VXAudio::AudioManager;
using VXCore::Tovaro;
using VXCore::SaveData::BucketAudio;

namespace
{
constexpr float DT = 1.0f / 64.0f;

struct Output
{
    const char* name;
    platform::AudioOutput output;
};
// A machine without a sound card gets no device at all; CI and headless runs get OpenAL Soft's null back end.
const Output OUTPUTS[] = {{"null device", platform::AudioOutput::Device}, {"no device", platform::AudioOutput::Silent}};

class AudioStartupTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::AudioSystem::PreferBackEnds("null");
        // The shipped project's tags and layers, which the main scene's levels use.
        ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
        // Static routine state is shared by the whole process, so it is reset on both sides of a
        // test to keep one start-up from reaching into the next.
        VXCore::RoutineHost::ResetStaticState();
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        m_log = std::make_shared<platform::CaptureLogSink>();
        platform::Log::AddSink(m_log);
    }

    void TearDown() override
    {
        platform::Log::RemoveSink(m_log);
        // Each test's engine is a local variable and is already gone here. The access pointers are
        // cleared before the preferences and cached assets are wiped.
        VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        platform::PreferenceStore::Instance().DeleteAll();
        platform::Resources::ClearCache();
        VXCore::RoutineHost::ResetStaticState();
    }

    // What an earlier run left in the store.
    void StoreSwitches(bool music, bool sfx)
    {
        // This store lives only inside the function. It is installed so that the Tovaro calls have
        // somewhere to write, and taken out again after the save, or Vovirare would be left with a
        // pointer to a destroyed object.
        VXCore::SaveData::SaveDataManager store(platform::PreferenceStore::Instance());
        store.Initialise(nullptr);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(&store);
        Tovaro::SetBool(BucketAudio::MUSIC_ENABLED, music);
        Tovaro::SetBool(BucketAudio::SFX_ENABLED, sfx);
        Tovaro::Save();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    }

    static void StartMainScene(platform::Engine& engine)
    {
        // The tests look up the manager as soon as this returns, so loading the scene and starting
        // its audio must fit into the two frames below.
        platform::SceneManager::LoadScene("MainScene");
        engine.Tick(DT);
        engine.Tick(DT);
    }

    static std::string Snapshot(AudioManager& manager)
    {
        // The mixer is reached through channel 0, so the manager must already have built its
        // channels. An empty string means there is no mixer or no snapshot has been chosen.
        auto mixer = manager.GetChannel(0)->GetAudioMixerGroup()->Mixer();
        return mixer && mixer->TargetSnapshot() ? mixer->TargetSnapshot()->Name() : "";
    }

    ScopedTempDirectory m_dir;
    std::shared_ptr<platform::CaptureLogSink> m_log;
};
} // namespace

TEST_F(AudioStartupTest, MainSceneInstallsTheManagerAndPlaysTheMusicLoopWithOrWithoutADevice)
{
    for (const Output& out : OUTPUTS)
    {
        SCOPED_TRACE(out.name);
        // The engine belongs to one round and is destroyed at its end, so the second output
        // repeats the whole start-up.
        platform::Engine engine;
        engine.AddModule<platform::AudioSystem>(out.output);
        StartMainScene(engine);

        AudioManager* manager = VXCore::Vovirare::Instance().Audio().Manager();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->ChannelCount(), 3);
        EXPECT_EQ(Snapshot(*manager), "All");
        std::shared_ptr<VXAudio::AudioSoundList> list = VXCore::Vovirare::Instance().Audio().GetAudioSoundList();
        ASSERT_NE(list, nullptr);
        for (const auto& [name, entry] : list->Entries())
        {
            SCOPED_TRACE(std::string(name));
            // The check works both ways: "Example" must have no clip, and an entry with another
            // name must have one.
            EXPECT_EQ(entry->audioClip != nullptr, name != "Example") << "every sound the game plays has a clip";
        }
        platform::AudioSource* music = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
        EXPECT_EQ(music->PlayingClip(), list->MusicMain.audioClip);
        EXPECT_TRUE(music->m_loop);

        // The game's own forms of a sound effect and a one-shot.
        const VXAudio::AudioClipReference& positive = list->ButtonPositive;
        Tovaro::PlaySFX(positive, 0, true, false, {}, AudioManager::CHANNEL_SFX, 1.0f);
        Tovaro::PlayOneShotSFX(list->AutoButton, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
        platform::AudioSource* sfx = manager->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
        EXPECT_EQ(sfx->PlayingClip(), positive.audioClip);
        EXPECT_EQ(sfx->OneShotsPlaying(), 1);
        // 640 frames are 10 s, enough for both effects to end while the music has to keep going.
        for (int i = 0; i < 64 * 10; ++i)
        {
            engine.Tick(DT);
        }
        EXPECT_FALSE(sfx->IsPlaying());
        EXPECT_TRUE(music->IsPlaying()) << "the music loops";
        EXPECT_TRUE(m_log->Lines(platform::LogLevel::Error).empty());
    }
}

TEST_F(AudioStartupTest, SwitchesStoredByAnEarlierRunChooseTheSnapshotAtStartUp)
{
    StoreSwitches(false, true);
    platform::Engine engine;
    StartMainScene(engine);
    VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    ASSERT_NE(audio.Manager(), nullptr);
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_EQ(Snapshot(*audio.Manager()), "SFX");
    platform::AudioSource* music = audio.Manager()->GetAudioSourceForChannel(AudioManager::CHANNEL_MUSIC);
    // Switching music off does not stop it. The source keeps playing and the SFX snapshot brings
    // its effective volume to 0.
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->EffectiveVolume(), 0.0f);
}

TEST_F(AudioStartupTest, TheAccessIsRemovedWithTheStartUpComponent)
{
    platform::Engine engine;
    StartMainScene(engine);
    ASSERT_NE(VXCore::Vovirare::Instance().Audio().Manager(), nullptr);
    platform::Destroy(&VXCore::Bootstrap::Instance()->GetNode());
    engine.Tick(DT);
    EXPECT_EQ(VXCore::Vovirare::Instance().Audio().Manager(), nullptr);
    EXPECT_EQ(platform::Node::FindByName("Music Channel (1)"), nullptr);
    // With the manager gone, a play request still has to return without harm, here with a
    // reference that holds no clip.
    Tovaro::PlaySFX(VXAudio::AudioClipReference{});
    engine.Tick(DT);
}
