/*
 * Carries a progress reward from the finished progress display to one reported Result. Config
 * hands this pop-up to the reward item, and ProgressFlowComplete starts one of two routines: one
 * shows the buttons and leaves the choice to the player, the other waits and closes. Each outcome
 * ends in CloseAndTryCallback. The unlock ID has to be set before the player chooses, since both
 * awarding and skipping read it.
 */
#include "PopUpProgressReward.h"

#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ProgressRewardItem.h"
#include "kit/progression/ProgressRewardManager.h"
#include "platform/data/ComponentRegistry.h"

namespace VXUserInterface
{
void PopUpProgressReward::Config(std::int32_t levelForOverride, platform::Callback<Result> callback)
{
    // Stored before the item receives this pop-up, so the callback is in place however early the
    // item reports back.
    m_levelCompleteCallback = std::move(callback);
    if (VXGameplay::ProgressRewardItem* item = m_progressRewardItem.Get())
        item->Config(levelForOverride, this);
    s_isShowing = true;
}

void PopUpProgressReward::SetUnlockID(std::string unlockClientID)
{
    m_unlockClientID = std::move(unlockClientID);
}

void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked)
{
    StartRoutine(hasUnlocked ? UnlockedFlow() : StillLockedFlow());
}

platform::Routine PopUpProgressReward::UnlockedFlow()
{
    if (platform::Node* video = m_rewardedVideoButton.Get())
        video->SetActive(true);
    if (platform::Node* noThanks = m_noThanksButton.Get())
        noThanks->SetActive(true);
    // The co_await makes this function a coroutine. The routine ends a frame later without
    // closing, so the pop-up waits for the player.
    co_await platform::NextFrame{};
}

platform::Routine PopUpProgressReward::StillLockedFlow()
{
    co_await platform::WaitSeconds{CONTINUE_DELAY};
    CloseAndTryCallback(Result::RewardInProgress);
}

// The rewarded video itself is outside the game; its completion is reported through OnRewardVideoComplete.
void PopUpProgressReward::OnRewardVideoClicked()
{
}

void PopUpProgressReward::OnRewardVideoComplete()
{
    AwardCosmetic(true);
}

void PopUpProgressReward::AwardCosmetic(bool /*rewardAd*/)
{
    // With no ID nothing is unlocked, yet the flow still ends with AdRewardShown.
    if (!m_unlockClientID.empty())
        if (VXGameplay::CosmeticManager* cosmetics = VXGameplay::CosmeticManager::Instance())
            cosmetics->UnlockItemWithClientID(m_unlockClientID, true);
    CloseAndTryCallback(Result::AdRewardShown);
}

void PopUpProgressReward::OnNoThanksPressed()
{
    if (VXGameplay::CosmeticManager* cosmetics = VXGameplay::CosmeticManager::Instance())
        cosmetics->SkipItemWithClientID(m_unlockClientID);
    if (VXGameplay::ProgressRewardManager* rewards = VXGameplay::ProgressRewardManager::Instance())
        rewards->SetNewProgressForClientID(m_unlockClientID, 0.0f);
    CloseAndTryCallback(Result::RewardRejected);
}

void PopUpProgressReward::CloseAndTryCallback(Result result)
{
    // The flow ends one way: a later press or timer during the outro reports nothing more.
    if (m_reported)
        return;
    // Set before the callback runs, so a callback that reaches back into this pop-up cannot report
    // a second result.
    m_reported = true;
    if (m_levelCompleteCallback)
        m_levelCompleteCallback(result);
    Close();
}

void PopUpProgressReward::OnDestroy()
{
    // Cleared here and not in CloseAndTryCallback, so IsShowing stays true during the outro.
    s_isShowing = false;
    PopUpBase::OnDestroy();
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::PopUpProgressReward, inherits<VXCore::UI::PopUpBase>(), FIELD(m_progressRewardItem),
                   FIELD(m_rewardedVideoButton), FIELD(m_noThanksButton),
                   method("OnRewardVideoClicked", &VXUserInterface::PopUpProgressReward::OnRewardVideoClicked),
                   method("OnRewardVideoComplete", &VXUserInterface::PopUpProgressReward::OnRewardVideoComplete),
                   method("OnNoThanksPressed", &VXUserInterface::PopUpProgressReward::OnNoThanksPressed))
