#include "ui/popups/PopUpSettings.h"

#include "PopUpFixture.h"

#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/save/BucketHaptic.h"
#include "haptics/HapticsAccess.h"
#include "haptics/HapticsManager.h"
#include "platform/app/InternetReachability.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/PopUpInfo.h"
#include "ui/popups/SettingsButton.h"

using VXCore::UI::PopUpBase;
using VXCore::UI::UIAnimator;
using VXUserInterface::PopUpSettings;

namespace
{
class SettingsPopUp : public popup_test::PopUpScene
{
  protected:
    // The reachability override is global, so it is cleared here even when a test leaves it set.
    void TearDown() override
    {
        platform::InternetReachability::SetOverride(std::nullopt);
        PopUpScene::TearDown();
    }

    // Opens the pop-up as the game screen's settings button does, and runs its first frame.
    PopUpSettings& Open()
    {
        // Goes through OnPress rather than creating the pop-up directly, so the button's own path
        // is exercised too. The reference returned is good until the pop-up's node is destroyed.
        platform::Node::Create("SettingsButton")->AddComponent<VXUserInterface::SettingsButton>().OnPress();
        auto* popup = platform::FindFirstObjectOfType<PopUpSettings>();
        EXPECT_NE(popup, nullptr);
        Tick();
        return *popup;
    }

    static VXHaptics::Haptics::HapticsAccess& Haptics()
    {
        return VXCore::Vovirare::Instance().Haptics();
    }

    // The state a toggle shows or is about to show.
    static std::string Shown(const platform::Weak<UIAnimator>& toggle)
    {
        // Right after a tap the new state is still incoming and the current one is the old state,
        // so the incoming name wins when there is one.
        const std::string incoming = toggle->GetIncomingAnim();
        return incoming.empty() ? toggle->GetCurrentAnim() : incoming;
    }
};
} // namespace

TEST_F(SettingsPopUp, OpensShowingBothSwitchesAndHidingTheButtonsThisBuildDoesNotOffer)
{
    struct Case
    {
        bool sfx;
        bool haptics;
        const char* soundShown;
        const char* hapticShown;
    };
    for (const Case& c : {Case{true, true, "On", "On"}, Case{false, false, "Off", "Off"}})
    {
        SCOPED_TRACE(c.soundShown);
        // The switches are set before Open because the pop-up takes its first toggle states from
        // them.
        m_audio.sfxEnabled = c.sfx;
        m_audio.played.clear();
        Haptics().SetEnabled(c.haptics);
        PopUpSettings& popup = Open();
        EXPECT_FALSE(popup.m_feedbackButton->ActiveSelf());
        EXPECT_FALSE(popup.m_privacyPolicyButton->ActiveSelf());
        EXPECT_TRUE(popup.m_hapticToggleGroup->ActiveSelf());
        EXPECT_EQ(Shown(popup.m_soundToggle), c.soundShown);
        EXPECT_EQ(Shown(popup.m_hapticToggle), c.hapticShown);
        EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonPositive"}));
        // Destroyed at once rather than closed, so the next case's search by type cannot find this
        // pop-up instead of its own.
        platform::DestroyImmediate(&popup.GetNode());
    }
}

TEST_F(SettingsPopUp, WithoutHapticSupportTheRowIsHiddenAndItsToggleNotShown)
{
    platform::HapticService::Instance().SetSystemMemoryOverride(1023);
    // Run again after the override so that the manager works out haptic support from the new
    // memory figure before the pop-up asks for it.
    Haptics().Manager()->Initialise();
    PopUpSettings& popup = Open();
    EXPECT_FALSE(popup.m_hapticToggleGroup->ActiveSelf());
    // Empty means that neither an incoming nor a current animation exists: the hidden toggle was
    // never given a state.
    EXPECT_EQ(Shown(popup.m_hapticToggle), "");
    EXPECT_EQ(Shown(popup.m_soundToggle), "On");
}

TEST_F(SettingsPopUp, SoundToggleFlipsTheEffectsSwitchOnly)
{
    PopUpSettings& popup = Open();
    Tick(20);
    m_audio.played.clear();
    Tap("SoundToggle");
    EXPECT_FALSE(m_audio.sfxEnabled);
    EXPECT_EQ(Shown(popup.m_soundToggle), "SlideOff");
    // Gives the slide time to finish, as the knob's position is checked at rest: -55 for off and
    // 55 for on, mirrored about the centre.
    Tick(16);
    EXPECT_FLOAT_EQ(popup.m_soundToggle->GetNode().Find("Knob")->LocalPosition().x, -55.0f);

    Tap("SoundToggle");
    EXPECT_TRUE(m_audio.sfxEnabled);
    EXPECT_EQ(Shown(popup.m_soundToggle), "SlideOn");
    Tick(16);
    EXPECT_FLOAT_EQ(popup.m_soundToggle->GetNode().Find("Knob")->LocalPosition().x, 55.0f) << "settled on";
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonNegative", "ButtonPositive"}));
}

TEST_F(SettingsPopUp, MusicToggleShowsAndFlipsTheMusicSwitchOnly)
{
    // Starts from off, so this test covers the switch in the opposite order to the sound test: on
    // first, then off.
    m_audio.musicEnabled = false;
    PopUpSettings& popup = Open();
    EXPECT_EQ(Shown(popup.m_musicToggle), "Off");
    EXPECT_EQ(Shown(popup.m_soundToggle), "On");
    Tick(20);
    m_audio.played.clear();
    Tap("MusicToggle");
    EXPECT_TRUE(m_audio.musicEnabled);
    EXPECT_TRUE(m_audio.sfxEnabled);
    EXPECT_EQ(Shown(popup.m_musicToggle), "SlideOn");
    Tick(16);
    // The knob rests inside the track, whichever side it is on.
    const platform::UIRect knob =
        popup.m_musicToggle->GetNode().Find("Knob")->GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::UIRect cap =
        popup.m_musicToggle->GetNode().Find("CapRight")->GetComponent<platform::RectTransform>()->ScreenRect();
    // Compares right edges, not positions: the knob may touch the end of the cap but not pass it.
    EXPECT_LE(knob.x + knob.width, cap.x + cap.width);
    EXPECT_GE(knob.y, cap.y);
    Tap("MusicToggle");
    EXPECT_FALSE(m_audio.musicEnabled);
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonPositive", "ButtonNegative"}));
}

TEST_F(SettingsPopUp, HapticToggleFlipsTheStoredSetting)
{
    PopUpSettings& popup = Open();
    Tick(20);
    m_audio.played.clear();
    Tap("HapticToggle");
    EXPECT_FALSE(Haptics().GetEnabled());
    EXPECT_FALSE(VXCore::Tovaro::GetBool(VXCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true));
    EXPECT_EQ(Shown(popup.m_hapticToggle), "SlideOff");
    EXPECT_EQ(platform::HapticService::Instance().PulseCount(), 1u) << "the press itself, while still on";
    Tap("SoundToggle");
    // Haptics are off by now, so this second press adds no pulse and the count stays at 1.
    EXPECT_EQ(platform::HapticService::Instance().PulseCount(), 1u);

    Tap("HapticToggle");
    EXPECT_TRUE(Haptics().GetEnabled());
    EXPECT_EQ(Shown(popup.m_hapticToggle), "SlideOn");
    // In order: haptics off, effects off, haptics on. The last sound is recorded although effects
    // are off, so the list shows what was requested, not what would be heard.
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonNegative", "ButtonNegative", "ButtonPositive"}));
}

TEST_F(SettingsPopUp, ClosingPlaysButtonNegativeTwice)
{
    Open();
    Tick(20);
    m_audio.played.clear();
    Tap("CloseButton");
    // Both sounds come with the tap itself, before the closing animation has run.
    EXPECT_EQ(m_audio.played, (std::vector<std::string>{"ButtonNegative", "ButtonNegative"}));
    Tick(16);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(platform::FindFirstObjectOfType<PopUpSettings>(), nullptr);
}

TEST_F(SettingsPopUp, BackButtonClosesNeitherWhenAnotherPopUpIsOpen)
{
    PopUpSettings& popup = Open();
    // With two pop-ups active, one back press must not close either of them, neither the top one
    // nor the one beneath.
    VXCore::Tovaro::ShowPopUpInfo({}, {});
    PressBackButton();
    EXPECT_FALSE(popup.IsClosing());
    EXPECT_FALSE(platform::FindFirstObjectOfType<VXCore::UI::PopUpInfo>()->IsClosing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 2);
}

TEST_F(SettingsPopUp, EmailButtonOfflineOpensTheInformationPopUp)
{
    struct Case
    {
        bool online;
        int popUps;
        const char* sound;
    };
    for (const Case& c : {Case{true, 1, "ButtonPositive"}, Case{false, 2, "ButtonNegative"}})
    {
        SCOPED_TRACE(c.online);
        platform::InternetReachability::SetOverride(c.online);
        PopUpSettings& popup = Open();
        // Drops the opening sound, leaving just the one made by the email press.
        m_audio.played.clear();
        popup.OnEmailPressed();
        EXPECT_EQ(PopUpBase::NumPopupsActive(), c.popUps);
        EXPECT_EQ(m_audio.played, (std::vector<std::string>{c.sound}));
        EXPECT_EQ(platform::FindFirstObjectOfType<VXCore::UI::PopUpInfo>() != nullptr, !c.online);
        // Clears the information pop-up as well as the settings one. The counts expected are
        // totals, so one left over would turn the next case's 2 into 3.
        for (PopUpBase* open : m_engine.FindObjectsOfType<PopUpBase>())
        {
            platform::DestroyImmediate(&open->GetNode());
        }
    }
}

// Needs no fixture, since the escaping is a static function that touches no scene.
TEST(PopUpSettingsUrl, EscapesForAMailLinkWithSpacesAsPercentTwenty)
{
    struct Case
    {
        const char* url;
        const char* escaped;
    };
    // Escaping works on UTF-8 bytes, so the two-byte é becomes %C3%A9. A literal plus becomes %2B,
    // while letters, digits and the marks . _ - ~ pass through unchanged.
    for (const Case& c :
         {Case{"Pinflow feedback", "Pinflow%20feedback"}, Case{"a+b=c&d", "a%2Bb%3Dc%26d"},
          Case{"v1.2_x-y~z", "v1.2_x-y~z"}, Case{"caf\xc3\xa9 / ok?", "caf%C3%A9%20%2F%20ok%3F"}, Case{"", ""}})
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(PopUpSettings::MyEscapeURL(c.url), c.escaped);
    }
}
