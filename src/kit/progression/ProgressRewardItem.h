#pragma once

#include "CosmeticData.h"

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform
{
class Image;
class Text;
} // namespace platform
namespace VXCore::UI
{
class UIAnimator;
}
namespace VXUserInterface
{
class PopUpProgressReward;
}

namespace VXGameplay
{
// The item on offer inside the progress-reward pop-up: its picture under a cover that shrinks with the progress,
// an optional bar and the percentage text. Without an item on offer it shows no picture and 0 %.
class ProgressRewardItem final : public platform::Component
{
  public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;

    platform::Weak<platform::Image> m_displayImage;
    platform::Weak<platform::Image> m_fillImageDisplay; // cover: its fill is the part still missing
    platform::Weak<platform::Image> m_fillImageBar;     // optional: its fill is the progress
    platform::Weak<platform::Text> m_progressDisplayText;
    platform::Weak<VXCore::UI::UIAnimator> m_uiAnimator;
    std::string m_percentageFormat; // {0} receives the rounded percentage
    platform::Weak<VXUserInterface::PopUpProgressReward> m_progressRewardPopup;
    std::shared_ptr<CosmeticData> m_cosmeticData;
    float m_currentProgress = 0.0f;
    std::int32_t m_levelForOverride = 0;

    void Config(std::int32_t levelForOverride, VXUserInterface::PopUpProgressReward* progressRewardPopup);
    void GetUnlockData();
    void UpdateDisplay(float newPercentage);
};
} // namespace VXGameplay
