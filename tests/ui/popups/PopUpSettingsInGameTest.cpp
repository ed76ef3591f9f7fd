/*
 * Drives the settings pop-up in the loaded main scene, with the real audio manager behind it, to
 * prove that a tap on a switch reaches the stored setting and the mixer. The fixture resets static
 * state around the test and steps the engine by hand, so time moves only through Tick. Input goes
 * in as pointer events at a control's resolved position, and the results are read back through
 * AudioAccess, Tovaro, the mixer's target snapshot and the clip on the effects source.
 */
#include "audio/AudioAccess.h"
#include "audio/AudioChannel.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/RoutineHost.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/save/BucketAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/haptics/HapticService.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIEventSystem.h"
#include "ui/popups/PopUpBase.h"
#include "ui/popups/PopUpSettings.h"

#include <gtest/gtest.h>

using VXAudio::AudioManager;

namespace
{
// A power of two, so frame times add up without rounding: 16 frames are exactly 0.25 s.
constexpr float DT = 1.0f / 64.0f;

class SettingsInGame : public testing::Test
{
  protected:
    void SetUp() override
    {
        platform::AudioSystem::PreferBackEnds("null");
        // The shipped project settings: the levels behind the start screen need their tags and layers.
        ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
        VXCore::RoutineHost::ResetStaticState();
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        platform::HapticService::Instance().SetSystemMemoryOverride(4096);
    }

    void TearDown() override
    {
        // The service is a singleton that outlives the fixture, so the override has to be lifted
        // here or later tests would inherit it.
        platform::HapticService::Instance().SetSystemMemoryOverride(std::nullopt);
        platform::PreferenceStore::Instance().DeleteAll();
        platform::Resources::ClearCache();
        VXCore::RoutineHost::ResetStaticState();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_engine.Tick(DT);
        }
    }

    // Takes two frames, since press and release are each queued and then consumed by their own
    // Tick. A missing target fails the test but returns from this helper only, so the caller
    // carries on.
    void Tap(const std::string& name)
    {
        const auto centre = platform::UIEventSystem::Get().ResolveTarget(name);
        ASSERT_TRUE(centre.has_value()) << name << " is not shown";
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, *centre);
        Tick();
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, *centre);
        Tick();
    }

    // Declared before the engine and so destroyed after it: the preference directory still exists
    // while the engine shuts down.
    ScopedTempDirectory m_dir;
    platform::Engine m_engine;
};
} // namespace

// The start screen's settings button, the real templates and the real audio manager on a silent output.
TEST_F(SettingsInGame, SoundsAndTheEffectsSwitchGoThroughTheAudioManager)
{
    m_engine.AddModule<platform::AudioSystem>(platform::AudioOutput::Silent);
    platform::SceneManager::LoadScene("MainScene");
    Tick(10);
    VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    ASSERT_NE(audio.Manager(), nullptr);
    const std::shared_ptr<VXAudio::AudioSoundList> sounds = audio.GetAudioSoundList();
    ASSERT_NE(sounds, nullptr);
    platform::AudioSource* sfx = audio.Manager()->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);

    Tap("SettingsButton");
    ASSERT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 1);
    Tick();
    EXPECT_EQ(sfx->PlayingClip(), sounds->ButtonPositive.audioClip) << "the pop-up greets";
    Tick(20);

    Tap("SoundToggle");
    EXPECT_FALSE(audio.SFXEnabled());
    EXPECT_TRUE(audio.MusicEnabled());
    // The fallback passed is true, so false can come only from a value that the tap really stored.
    EXPECT_FALSE(VXCore::Tovaro::GetBool(VXCore::SaveData::BucketAudio::SFX_ENABLED, true));
    const platform::AudioMixer* mixer = audio.Manager()->GetChannel(0)->GetAudioMixerGroup()->Mixer();
    // The snapshot is named after what stays audible: effects off targets "Music", and music off
    // below targets "SFX".
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "Music");
    Tap("SoundToggle");
    EXPECT_TRUE(audio.SFXEnabled());

    Tap("MusicToggle");
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_FALSE(VXCore::Tovaro::GetBool(VXCore::SaveData::BucketAudio::MUSIC_ENABLED, true));
    EXPECT_EQ(mixer->TargetSnapshot()->Name(), "SFX");
    Tap("MusicToggle");
    EXPECT_TRUE(audio.MusicEnabled());

    Tap("CloseButton");
    EXPECT_EQ(sfx->PlayingClip(), sounds->ButtonNegative.audioClip);
    // Closing takes time, so the count is read after a quarter of a second, while the closing
    // sound is checked straight after the tap.
    Tick(16);
    EXPECT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 0);
}
