/*
 * Runs the settings pop-up: Start brings the toggles in line with the stored settings, and the
 * press handlers change them. The settings live in PopUpAudio and the haptics access, not here, so
 * a handler reads the current value, stores its opposite, then animates the toggle and plays a
 * sound to match. Opening and closing as such come from PopUpBase.
 */
#include "PopUpSettings.h"

#include "PopUpAudio.h"

#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "haptics/HapticsAccess.h"
#include "platform/app/InternetReachability.h"
#include "platform/data/ComponentRegistry.h"

namespace VXUserInterface
{
namespace
{
using Sound = VXCore::UI::PopUpAudio::Sound;

// Fetched on each call, so a PopUpAudio installed later is picked up at once.
VXCore::UI::PopUpAudio& Audio()
{
    return VXCore::UI::PopUpAudio::Get();
}

VXHaptics::Haptics::HapticsAccess& Haptics()
{
    return VXCore::Vovirare::Instance().Haptics();
}

// Toggle looks play from the start, without a cross-fade or a finished callback.
void PlayToggle(VXCore::UI::UIAnimator* toggle, const char* state)
{
    // A toggle missing from the template is skipped, and its setting still works.
    if (toggle)
    {
        toggle->PlayAnimation(state, {}, 0.0f, false, 0.0f);
    }
}

void Hide(platform::Node* node)
{
    if (node)
    {
        node->SetActive(false);
    }
}
} // namespace

void PopUpSettings::Start()
{
    Hide(m_feedbackButton.Get());
    Hide(m_privacyPolicyButton.Get());
    // On opening, the toggles take their resting looks, ANIM_ON or ANIM_OFF; the slide states are
    // kept for presses.
    PlayToggle(m_musicToggle.Get(), Audio().MusicEnabled() ? ANIM_ON : ANIM_OFF);
    PlayToggle(m_soundToggle.Get(), Audio().SFXEnabled() ? ANIM_ON : ANIM_OFF);
    if (platform::Node* row = m_hapticToggleGroup.Get())
    {
        // Must come before the toggle's check below: hiding the row also makes a toggle inside it
        // inactive in the hierarchy.
        row->SetActive(Haptics().GetSupported());
    }
    VXCore::UI::UIAnimator* hapticToggle = m_hapticToggle.Get();
    // An animator on a hidden node cannot take a request, so the look is set only while the toggle
    // is showing.
    if (hapticToggle && hapticToggle->GetNode().ActiveInHierarchy())
    {
        PlayToggle(hapticToggle, Haptics().GetEnabled() ? ANIM_ON : ANIM_OFF);
    }
    Audio().PlaySFX(Sound::ButtonPositive);
}

// The music switch alone, stored by the audio manager as the effects switch is.
void PopUpSettings::OnMusicTogglePressed()
{
    // Derived from the stored setting, not from the toggle's look, so the two cannot drift apart
    // over repeated presses.
    const bool enabled = !Audio().MusicEnabled();
    Audio().SetMusicEnabled(enabled);
    PlayToggle(m_musicToggle.Get(), enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    Audio().PlaySFX(enabled ? Sound::ButtonPositive : Sound::ButtonNegative);
}

void PopUpSettings::OnSoundTogglePressed()
{
    // Only the effects switch; music keeps its own.
    const bool enabled = !Audio().SFXEnabled();
    Audio().SetSFXEnabled(enabled);
    PlayToggle(m_soundToggle.Get(), enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    // Requested after the switch has changed, so the audio access handles this sound under the new
    // setting.
    Audio().PlaySFX(enabled ? Sound::ButtonPositive : Sound::ButtonNegative);
}

void PopUpSettings::OnHapticTogglePressed()
{
    const bool enabled = !Haptics().GetEnabled();
    Haptics().SetEnabled(enabled);
    PlayToggle(m_hapticToggle.Get(), enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    Audio().PlaySFX(enabled ? Sound::ButtonPositive : Sound::ButtonNegative);
}

void PopUpSettings::OnClosePressed()
{
    Close();
    Audio().PlaySFX(Sound::ButtonNegative);
}

void PopUpSettings::OnEmailPressed()
{
    if (platform::InternetReachability::IsReachable())
    {
        Audio().PlaySFX(Sound::ButtonPositive);
        CreateEmail();
        return;
    }
    // Opens on top of this pop-up. With two open, the system back button closes neither until one
    // has gone.
    VXCore::Tovaro::ShowPopUpInfo({}, {});
    Audio().PlaySFX(Sound::ButtonNegative);
}

void PopUpSettings::OnPrivacyPolicyPressed()
{
}

// This build ships no feedback address; the button is hidden when the pop-up opens.
void PopUpSettings::CreateEmail()
{
}

// Percent-encodes byte by byte, keeping only ASCII letters, digits and - _ . ~ as they are.
// Slashes and colons are encoded too, so it suits a single value within a URL, not a whole one. A
// UTF-8 "é", bytes C3 A9, becomes "%C3%A9".
std::string PopUpSettings::MyEscapeURL(std::string_view url)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // The worst case is three characters for each byte, so the string never has to grow in the
    // loop.
    escaped.reserve(url.size() * 3);
    for (const char c : url)
    {
        // Plain char may be signed; without the cast a byte above 0x7F could shift to a negative
        // index into HEX.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved)
        {
            escaped += c;
        }
        else if (byte == ' ')
        {
            escaped += "%20";
        }
        else
        {
            escaped += '%';
            // High half first: "&" is 0x26, which gives "%26".
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0x0F];
        }
    }
    return escaped;
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::PopUpSettings, inherits<VXCore::UI::PopUpBase>(), FIELD(m_musicToggle),
                   FIELD(m_soundToggle), FIELD(m_hapticToggleGroup), FIELD(m_hapticToggle), FIELD(m_feedbackButton),
                   FIELD(m_privacyPolicyButton),
                   method("OnMusicTogglePressed", &VXUserInterface::PopUpSettings::OnMusicTogglePressed),
                   method("OnSoundTogglePressed", &VXUserInterface::PopUpSettings::OnSoundTogglePressed),
                   method("OnHapticTogglePressed", &VXUserInterface::PopUpSettings::OnHapticTogglePressed),
                   method("OnClosePressed", &VXUserInterface::PopUpSettings::OnClosePressed),
                   method("OnEmailPressed", &VXUserInterface::PopUpSettings::OnEmailPressed),
                   method("OnPrivacyPolicyPressed", &VXUserInterface::PopUpSettings::OnPrivacyPolicyPressed))
