#pragma once

#include "kit/progression/Result.h"
#include "platform/routines/Routine.h"
#include "ui/popups/PopUpBase.h"

#include <cstdint>
#include <string>

namespace VXGameplay
{
class ProgressRewardItem;
}

namespace VXUserInterface
{
// Offers the next cosmetic once its progress reaches 100 %: a rewarded video takes it, "no thanks" skips it, and a
// still-locked item closes the pop-up after CONTINUE_DELAY seconds. The callback hears how the flow ended, once.
class PopUpProgressReward final : public VXCore::UI::PopUpBase
{
  public:
    using Result = VXGameplay::Result;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.0f;

    platform::Weak<VXGameplay::ProgressRewardItem> m_progressRewardItem;
    platform::Weak<platform::Node> m_rewardedVideoButton; // shown once the item is unlockable
    platform::Weak<platform::Node> m_noThanksButton;      // shown once the item is unlockable
    std::string m_unlockClientID;
    platform::Callback<Result> m_levelCompleteCallback;

    void Config(std::int32_t levelForOverride, platform::Callback<Result> callback);
    void SetUnlockID(std::string unlockClientID);
    void ProgressFlowComplete(bool hasUnlocked);
    void OnRewardVideoClicked();
    void OnRewardVideoComplete();
    void AwardCosmetic(bool rewardAd);
    void OnNoThanksPressed();
    // Reports `result` (the first report only) and closes.
    void CloseAndTryCallback(Result result);
    static bool IsShowing()
    {
        return s_isShowing;
    }

  protected:
    void OnDestroy() override;

  private:
    platform::Routine UnlockedFlow();
    platform::Routine StillLockedFlow();

    static inline bool s_isShowing = false;
    bool m_reported = false;
};
} // namespace VXUserInterface
