/*
 * Keeps a percentage per client identifier in Tovaro's storage and answers the unlock flow without
 * opening a pop-up. Nothing is cached here, so each progress query reads the stored entry. The two
 * item-fill events are static and can be raised without an instance.
 */
#include "ProgressRewardManager.h"

#include "CosmeticManager.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "kit/progression/popups/PopUpProgressReward.h"

namespace VXGameplay
{
using Keys = BucketGameplaySubmodule;

const char* ResultName(Result result)
{
    switch (result)
    {
    case Result::AdRewardShown:
        return "AdRewardShown";
    case Result::RewardRejected:
        return "RewardRejected";
    case Result::RewardInProgress:
        return "RewardInProgress";
    case Result::PopupNotShown:
        return "PopupNotShown";
    }
    // Reached only by a value outside the enumerators, such as an integer 7 cast to Result.
    return "?";
}

float ProgressRewardManager::GetRewardProgressFromClientID(const std::string& clientID) const
{
    // The client identifier is the sub-key, so items do not share progress; an item without an
    // entry starts at 0.
    return VXCore::Tovaro::GetFloat(Keys::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, clientID);
}

void ProgressRewardManager::SetNewProgressForClientID(const std::string& clientID, float progress)
{
    VXCore::Tovaro::SetFloat(Keys::PROGRESS_REWARD_CURRENT_PERCENT, progress, clientID);
}

bool ProgressRewardManager::HasProgressedEnoughToUnlock(const std::string& clientID) const
{
    // The target itself counts as enough: 100 unlocks, 99.9 does not.
    return GetRewardProgressFromClientID(clientID) >= TARGET_PERCENT;
}

void ProgressRewardManager::UserSkippedReward(const std::string& clientID)
{
    SetNewProgressForClientID(clientID, 0.0f);
}

std::int32_t ProgressRewardManager::GetRewardIncreaseForLevel(std::int32_t /*levelCompletionIndex*/) const
{
    // No level adds progress, whatever its index.
    return 0;
}

void ProgressRewardManager::TryDoUnlockFlow(std::int32_t /*levelForOverride*/, platform::Callback<Result> callback)
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    // The null test has to stay first, as the second test calls through the pointer. A scene
    // without a cosmetic manager is treated like one with nothing left to unlock.
    if (!cosmetics || cosmetics->HasUnlockedAllItemsInCosmeticOrder())
    {
        if (callback)
            callback(Result::PopupNotShown);
        return;
    }
    // Items remain, so the answer depends on the pop-up: if one is already showing, this call
    // leaves the callback uncalled.
    if (callback && !VXUserInterface::PopUpProgressReward::IsShowing())
        callback(Result::PopupNotShown);
}

void ProgressRewardManager::SendItemFillStartedEvent()
{
    ItemFillStartedEvent.Raise();
}

void ProgressRewardManager::SendItemFillEndedEvent(const std::string& clientID)
{
    ItemFillEndedEvent.Raise(clientID);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ProgressRewardManager)
