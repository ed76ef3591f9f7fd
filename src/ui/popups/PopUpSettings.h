#pragma once

#include "PopUpBase.h"

#include <string>
#include <string_view>

namespace VXUserInterface
{
// The settings pop-up: switches music, sound effects and haptics. The switches live in the audio and haptics managers,
// which store them; the pop-up only shows and flips them. Its feedback-by-e-mail and privacy-policy buttons are
// hidden when it opens.
class PopUpSettings final : public VXCore::UI::PopUpBase
{
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    platform::Weak<VXCore::UI::UIAnimator> m_musicToggle;
    platform::Weak<VXCore::UI::UIAnimator> m_soundToggle;
    platform::Weak<platform::Node> m_hapticToggleGroup;
    platform::Weak<VXCore::UI::UIAnimator> m_hapticToggle;
    platform::Weak<platform::Node> m_feedbackButton;
    platform::Weak<platform::Node> m_privacyPolicyButton;

    // Button targets of the template.
    void OnMusicTogglePressed();
    void OnSoundTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed();

    // `url` escaped for a URL, spaces as "%20" (a mail client shows "+" literally).
    static std::string MyEscapeURL(std::string_view url);

  protected:
    // Shows the switches' states, hides what this build does not offer, and greets with ButtonPositive.
    void Start() override;

  private:
    void CreateEmail();
};
} // namespace VXUserInterface
