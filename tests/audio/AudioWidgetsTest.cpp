/*
 * Checks the components that sit on top of AudioManager: the automatic button click, the sound
 * toggle and the background music. The tests build nodes carrying the component, tick the engine
 * and read the result from the channel sources, the switches or the mixer snapshot. Pointer input
 * goes through the platform's queue, so a click is followed from the press to the one-shot on the
 * effects channel. The last test starts no manager and checks what the audio access does without
 * one.
 */
#include "AudioTestScene.h"

#include "audio/AudioAutoButton.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundToggleWidget.h"
#include "core/Tovaro.h"
#include "core/save/BucketAudio.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace audio_test;
using VXAudio::AudioManager;
using VXCore::SaveData::BucketAudio;

namespace
{
// The centre of the 540 x 960 test screen, where the tests put their button.
const platform::Vector2 CENTRE{270.0f, 480.0f};
// At a canvas scale of 1 the button covers x 120 to 420 and y 420 to 540, so a press here misses
// it.
const platform::Vector2 CORNER{10.0f, 10.0f};

// A root canvas with one button in its centre.
platform::Button& MakeButton(const std::string& tag)
{
    platform::Node* canvas = platform::Node::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::CanvasScaler>();
    platform::Node* node = platform::Node::Create("Button", canvas);
    node->tag = tag;
    auto& rect = node->AddComponent<platform::RectTransform>();
    // With both anchors on the same point the size delta is the button's full size, and the
    // matching pivot centres it on the canvas.
    rect.m_anchorMin = rect.m_anchorMax = rect.m_pivot = {0.5f, 0.5f};
    rect.m_sizeDelta = {300.0f, 120.0f};
    node->AddComponent<platform::Image>();
    return node->AddComponent<platform::Button>();
}
} // namespace

class AudioWidgetsTest : public AudioScene
{
  protected:
    void Pointer(platform::Input::PointerAction action, platform::Vector2 at)
    {
        // The event waits in the queue until a frame handles it, so the tick is part of each press
        // and release.
        platform::Input::QueuePointer(action, at);
        Tick(1);
    }
    // One-shots sounding on the effects channel: the auto click is the only one these tests play.
    int Clicks()
    {
        return Source(AudioManager::CHANNEL_SFX).OneShotsPlaying();
    }
};

TEST_F(AudioWidgetsTest, PressingAnInteractiveControlClicksUnlessTaggedOrEffectsAreOff)
{
    struct Case
    {
        const char* name;
        const char* tag;
        bool effects;
        bool interactable;
        platform::Vector2 at;
        int clicks;
    };
    const Case cases[] = {
        {"plain button", "Untagged", true, true, CENTRE, 1},
        {"tagged button", VXAudio::AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG, true, true, CENTRE, 0},
        {"effects off", "Untagged", false, true, CENTRE, 0},
        {"disabled button", "Untagged", true, false, CENTRE, 0},
        {"press beside it", "Untagged", true, true, CORNER, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The switch is set in every case because the store is kept between rounds, and a new
        // manager would otherwise start with the value the last case left.
        StartManager().SetSFXEnabled(c.effects);
        platform::Node* clicker = platform::Node::Create("Audio Auto Button");
        clicker->AddComponent<VXAudio::AudioAutoButton>();
        platform::Button& button = MakeButton(c.tag);
        button.SetInteractable(c.interactable);

        Pointer(platform::Input::PointerAction::Press, c.at);
        EXPECT_EQ(Clicks(), c.clicks);
        Pointer(platform::Input::PointerAction::Release, c.at);
        // A selection that stays is no press: nothing more sounds once the first click has run out.
        Tick(8);
        // The release and the wait make nine frames, about 0.14 s, so the click has to have ended
        // within that time.
        EXPECT_EQ(Clicks(), 0);

        // A clicker left over from this case would answer the next press as well and add a second
        // click to the count.
        platform::Destroy(clicker);
        platform::Destroy(button.GetNode().Parent());
        Tick(1);
    }
}

TEST_F(AudioWidgetsTest, SoundToggleSetsBothSwitchesToTheOppositeOfMusic)
{
    struct Case
    {
        bool music;
        bool sfx;
    };
    // Only music decides the outcome. From music off and effects on, one press turns both on; from
    // music on and effects off, it turns both off.
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.sfx ? "on" : "off"));
        AudioManager& manager = StartManager();
        manager.SetMusicEnabled(c.music);
        manager.SetSFXEnabled(c.sfx);
        platform::Node* root = platform::Node::Create("Toggle");
        platform::Node* on = platform::Node::Create("On", root);
        platform::Node* off = platform::Node::Create("Off", root);
        auto& toggle = root->AddComponent<VXGameplay::SoundToggleWidget>();
        toggle.m_on = on;
        toggle.m_off = off;
        Tick(1);
        EXPECT_EQ(on->ActiveSelf(), c.music);
        EXPECT_EQ(off->ActiveSelf(), !c.music);

        toggle.OnMusicTooglePressed();
        EXPECT_EQ(manager.MusicEnabled(), !c.music);
        EXPECT_EQ(manager.SFXEnabled(), !c.music);
        // The default passed here is the opposite of the expected value, so a switch that was not
        // stored would fail the check.
        EXPECT_EQ(VXCore::Tovaro::GetBool(BucketAudio::SFX_ENABLED, c.music), !c.music);
        EXPECT_EQ(m_audio.CurrentSnapshot(), c.music ? "None" : "All");
        EXPECT_EQ(on->ActiveSelf(), !c.music);
        EXPECT_EQ(off->ActiveSelf(), c.music);
        platform::Destroy(root);
    }
}

TEST_F(AudioWidgetsTest, BackgroundMusicLoopsItsEntryOnTheMusicChannelWhateverTheSwitch)
{
    AudioManager& manager = StartManager();
    manager.SetMusicEnabled(false);
    // The entry name is filled in before the first frame runs, in time for the component to look
    // it up and start the loop.
    platform::Node::Create("Music")->AddComponent<VXAudio::BackgroundMusic>().m_soundListEntry = "MusicMenu";
    Tick(1);
    platform::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
    EXPECT_EQ(source.PlayingClip(), m_audio.List().MusicMenu.audioClip);
    EXPECT_TRUE(source.m_loop);
    EXPECT_EQ(source.EffectiveVolume(), 0.0f) << "the music snapshot silences it";
    manager.SetMusicEnabled(true);
    EXPECT_GT(source.EffectiveVolume(), 0.0f) << "switching music on brings it back";
}

TEST_F(AudioWidgetsTest, BeforeTheStartUpInstallsAudioTheAccessPlaysNothingAndReadsTheSwitchesAsOn)
{
    VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
    EXPECT_EQ(audio.Manager(), nullptr);
    EXPECT_TRUE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_EQ(audio.GetAudioSoundList(), nullptr);
    // A store is open, but without a manager the change has nowhere to go, so the switch still
    // reads as on at the end.
    audio.SetSFXEnabled(false);
    VXCore::Tovaro::PlaySFX(m_audio.List().ButtonPositive);
    VXCore::Tovaro::SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.5f, 1.0f);
    Tick(1);
    // Not even a temporary source may appear. That fallback belongs to a manager without a
    // matching channel, and here there is no manager.
    EXPECT_TRUE(platform::FindObjectsOfType<platform::AudioSource>().empty());
    EXPECT_TRUE(audio.SFXEnabled());
}
