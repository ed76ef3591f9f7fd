#pragma once

#include "KitDelegates.h"
#include "Result.h"

#include "core/SceneSingleton.h"

#include <cstdint>
#include <string>

namespace VXGameplay
{
// Per-item progress toward the next cosmetic, in percent ("progress_reward_current_progress", sub-key the
// client identifier), and the flow's entry point. The feature is switched off in this game: the entry point
// answers PopupNotShown and opens nothing.
class ProgressRewardManager final : public VXCore::SceneSingleton<ProgressRewardManager>
{
  public:
    using Result = VXGameplay::Result;

    static constexpr float TARGET_PERCENT = 100.0f;

    static inline BaiscDelegate ItemFillStartedEvent;
    static inline StringDelegate ItemFillEndedEvent;

    bool IsEnabled() const
    {
        return false;
    }
    float GetRewardProgressFromClientID(const std::string& clientID) const;
    void SetNewProgressForClientID(const std::string& clientID, float progress);
    bool HasProgressedEnoughToUnlock(const std::string& clientID) const;
    void UserSkippedReward(const std::string& clientID);
    std::int32_t GetRewardIncreaseForLevel(std::int32_t levelCompletionIndex) const;
    std::int32_t GetDefaultReward() const
    {
        return 0;
    }
    // Reports PopupNotShown to `callback` (when given); no pop-up is opened.
    void TryDoUnlockFlow(std::int32_t levelForOverride, platform::Callback<Result> callback);

    static void SendItemFillStartedEvent();
    static void SendItemFillEndedEvent(const std::string& clientID);
};
} // namespace VXGameplay
