/*
 * Covers the ways a player is offered a cosmetic and the result each way reports. The progress
 * pop-up moves from its progress display to one of three ends: still locked, declined or awarded
 * after a video. A second pop-up awards an item when it closes, and a key cell plays its
 * animation, sound and callback in turn. The fixture builds the shipped hats and gathers reported
 * results in one vector, and tests advance frames with Tick to let timed closes happen. Progress
 * and skips live in the managers, so a pop-up's effect is read back from there.
 */
#include "KitTestSupport.h"

#include "core/UIAnimator.h"
#include "kit/progression/PrizeBoxKeyCell.h"
#include "kit/progression/ProgressRewardItem.h"
#include "kit/progression/popups/PopUpCosmeticUnlock.h"
#include "kit/progression/popups/PopUpProgressReward.h"
#include "platform/data/Resources.h"
#include "platform/ui/Image.h"
#include "ui/popups/PopUpBase.h"
#include "ui/popups/SystemBackButton.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using VXCore::UI::PopUpBase;
using VXUserInterface::PopUpCosmeticUnlock;
using VXUserInterface::PopUpProgressReward;

namespace
{
std::shared_ptr<CosmeticData> Load(const char* path)
{
    return platform::Resources::Load<CosmeticData>(path);
}

class Rewards : public KitTest
{
  protected:
    // The shipped hats: cap (default), crown, top hat.
    CosmeticManager& MakeCosmetics()
    {
        CosmeticManager& manager = MakeOnNode<CosmeticManager>("Cosmetics");
        manager.m_subKey = "hats";
        manager.m_cosmetics = {Load("Data/Cosmetics/Cap"), Load("Data/Cosmetics/Crown"), Load("Data/Cosmetics/TopHat")};
        manager.m_defaultCosmetic = manager.m_cosmetics[0];
        // The sub-key, list and default are all in place before the manager's first frame runs.
        Tick();
        return manager;
    }

    PopUpProgressReward& OpenRewardPopUp()
    {
        PopUpProgressReward* popUp = PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::TEMPLATE_PATH);
        EXPECT_NE(popUp, nullptr);
        popUp->Config(3, platform::Callback<Result>::Lambda([this](Result r) { m_results.push_back(r); }));
        return *popUp;
    }

    // Every result in the order it was reported, so a test can catch a second report as well as a
    // wrong one.
    std::vector<Result> m_results;
};
} // namespace

TEST_F(Rewards, TheEntryPointReportsPopupNotShownAtOnceAndOpensNothing)
{
    MakeCosmetics();
    ProgressRewardManager& rewards = *ProgressRewardManager::Instance();
    EXPECT_FALSE(rewards.IsEnabled());
    rewards.TryDoUnlockFlow(4, platform::Callback<Result>::Lambda([this](Result r) { m_results.push_back(r); }));
    // The answer arrives inside the call itself, with no frame in between, so callers must be
    // ready for their callback to run before TryDoUnlockFlow returns.
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
    // An empty callback is accepted; the count below stays at 1 because there is nobody to tell.
    rewards.TryDoUnlockFlow(4, {});
    EXPECT_EQ(m_results.size(), 1u);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(9), 0);
    EXPECT_EQ(rewards.GetDefaultReward(), 0);
}

TEST_F(Rewards, ProgressOfExactlyAHundredUnlocksAndSkippingResetsIt)
{
    ProgressRewardManager& rewards = *ProgressRewardManager::Instance();
    // No cosmetic manager exists in this test: progress is kept by client ID alone and needs no
    // matching item.
    rewards.SetNewProgressForClientID("crown", 100.0f);
    rewards.SetNewProgressForClientID("tophat", 99.9f);
    EXPECT_TRUE(rewards.HasProgressedEnoughToUnlock("crown"));
    // The threshold is compared with the exact value, so 99.9 stays locked although it would round
    // to 100.
    EXPECT_FALSE(rewards.HasProgressedEnoughToUnlock("tophat"));
    rewards.UserSkippedReward("crown");
    EXPECT_FLOAT_EQ(rewards.GetRewardProgressFromClientID("crown"), 0.0f);
}

TEST_F(Rewards, TheItemShowsItsProgressRoundedHalfToEven)
{
    MakeCosmetics();
    PopUpProgressReward& popUp = OpenRewardPopUp();
    EXPECT_TRUE(PopUpProgressReward::IsShowing());
    ProgressRewardItem& item = *popUp.m_progressRewardItem;
    // No item is on offer in this game: nothing pictured, no progress.
    EXPECT_EQ(item.m_cosmeticData, nullptr);
    EXPECT_EQ(item.m_progressDisplayText->GetText(), "0%");
    struct Case
    {
        float progress;
        const char* text;
        float bar;
    };
    // Halves round to the even number, so 42.5 reads 42% and 43.5 reads 44%. The bar takes the
    // unrounded value, 42.5 / 100 = 0.425.
    for (const Case& c : {Case{42.5f, "42%", 0.425f}, Case{43.5f, "44%", 0.435f}, Case{25.0f, "25%", 0.25f},
                          Case{100.0f, "100%", 1.0f}})
    {
        SCOPED_TRACE(c.text);
        item.UpdateDisplay(c.progress);
        EXPECT_EQ(item.m_progressDisplayText->GetText(), c.text);
        EXPECT_FLOAT_EQ(item.m_fillImageBar->FillAmount(), c.bar);
        // The item's picture uses the complement of the bar: at 25% progress the bar is 0.25 full
        // and this image 0.75, reaching 0 when the item is complete.
        EXPECT_FLOAT_EQ(item.m_fillImageDisplay->FillAmount(), 1.0f - c.bar);
    }
}

TEST_F(Rewards, AStillLockedItemClosesAfterTwoSecondsReportingOnce)
{
    MakeCosmetics();
    PopUpProgressReward& popUp = OpenRewardPopUp();
    popUp.ProgressFlowComplete(false);
    // The wait ends between the 63rd and the 65th frame, so a change to the delay or the frame
    // step breaks one of these two checks.
    Tick(63);
    EXPECT_TRUE(m_results.empty());
    Tick(2);
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardInProgress});
    // Pressing the button once the result is out must not report a rejection on top of it.
    popUp.OnNoThanksPressed();
    EXPECT_EQ(m_results.size(), 1u);
    // The result comes before the pop-up is gone; these frames let it finish closing.
    Tick(30);
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(Rewards, DecliningSkipsTheItemAndZeroesItsProgressSoTheRolloverCanOfferItAgain)
{
    CosmeticManager& cosmetics = MakeCosmetics();
    // Gives the crown full progress, so that the reset caused by declining can be seen.
    ProgressRewardManager::Instance()->SetNewProgressForClientID("crown", 100.0f);
    PopUpProgressReward& popUp = OpenRewardPopUp();
    // The ID has to be set before the flow completes, since declining or watching the video acts
    // on that item.
    popUp.SetUnlockID("crown");
    popUp.ProgressFlowComplete(true);
    EXPECT_TRUE(popUp.m_rewardedVideoButton->ActiveSelf());
    EXPECT_TRUE(popUp.m_noThanksButton->ActiveSelf());
    popUp.OnNoThanksPressed();
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    EXPECT_TRUE(cosmetics.HasSkippedCosmetic("crown"));
    EXPECT_FLOAT_EQ(ProgressRewardManager::Instance()->GetRewardProgressFromClientID("crown"), 0.0f);
    // The last item presented completes the catalogue: the skipped crown is new again.
    cosmetics.SkipItemWithClientID("tophat");
    EXPECT_FALSE(cosmetics.HasSkippedCosmetic("crown"));
    // With cap as the default and both other hats skipped, the whole catalogue has been presented.
    // The record falls back to the default alone, so the top hat just skipped is dropped from it
    // too.
    EXPECT_EQ(cosmetics.Record().GetSeenCosmetics(), std::vector<std::string>{"cap"});
}

TEST_F(Rewards, AWatchedVideoAwardsAndEquipsTheItem)
{
    CosmeticManager& cosmetics = MakeCosmetics();
    PopUpProgressReward& popUp = OpenRewardPopUp();
    popUp.SetUnlockID("tophat");
    popUp.ProgressFlowComplete(true);
    popUp.OnRewardVideoClicked();
    // The click only starts the video; the award and its result wait for the completion call.
    EXPECT_TRUE(m_results.empty());
    popUp.OnRewardVideoComplete();
    EXPECT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
    // The award also equips the item, without a separate call.
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "tophat");
}

TEST_F(Rewards, CosmeticUnlockPopUpAwardsOnItsAutomaticCloseAndCallsBack)
{
    CosmeticManager& cosmetics = MakeCosmetics();
    int callbacks = 0;
    auto* popUp = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE_PATH);
    ASSERT_NE(popUp, nullptr);
    popUp->Config(cosmetics.m_cosmetics[1], platform::Callback<>::Lambda([&] { ++callbacks; }), true, true);
    EXPECT_EQ(popUp->m_displayName->GetText(), "Crown");
    // The back button does not close it.
    VXCore::UI::SystemBackButton::Press();
    Tick(60);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    // Opening the pop-up awards nothing; the crown is unlocked when it closes by itself, between
    // frame 60 and frame 65.
    EXPECT_FALSE(cosmetics.HasUnlockedCosmetic("crown"));
    Tick(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "crown");
    Tick(30);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(Rewards, CosmeticUnlockPopUpClosedByItsButtonAwardsOnceWithoutTheCallback)
{
    CosmeticManager& cosmetics = MakeCosmetics();
    int callbacks = 0;
    int unlocks = 0;
    // Counting the event, instead of just asking whether the item is unlocked, is what would
    // reveal a double award.
    UnlockManager::CosmeticUnlocked.Subscribe(
        platform::Callback<const std::string&>::Lambda([&](const std::string&) { ++unlocks; }));
    auto* popUp = PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::TEMPLATE_PATH);
    popUp->Config(cosmetics.m_cosmetics[2], platform::Callback<>::Lambda([&] { ++callbacks; }), true, true);
    Tick(10);
    popUp->OnCloseButtonPressed();
    // Runs well past the moment of the automatic close, so a timer still alive after the button
    // press would show up as a second unlock or a callback.
    Tick(80);
    EXPECT_EQ(unlocks, 1);
    // The callback belongs to the automatic close; the button awards the item without it.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(cosmetics.GetClientIDOfCurrentCosmetic(), "tophat");
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(Rewards, PrizeBoxKeyPlaysItsAwardThenTheSoundThenTheCallback)
{
    // The callback below counts playing sounds, so audio has to be running first.
    StartAudio();
    platform::Node* node = platform::Resources::Instantiate("Prefabs/KitGallery/PrizeBoxKeyCell");
    ASSERT_NE(node, nullptr);
    PrizeBoxKeyCell& cell = *node->GetComponent<PrizeBoxKeyCell>();
    Tick();
    int calls = 0;
    cell.PlayRewardedAnim(platform::Callback<>::Lambda([&] {
        // Checked inside the callback, because this is the moment that proves the sound had
        // already started.
        EXPECT_EQ(Effects().OneShotsPlaying(), 1);
        ++calls;
    }));
    Tick(8);
    EXPECT_EQ(calls, 0);
    Tick(20);
    // Besides the timing, this proves that the callback, and the check inside it, really ran.
    EXPECT_EQ(calls, 1);
    cell.PlayLockedAnim();
    Tick();
    EXPECT_EQ(cell.m_anim->GetCurrentAnim(), "PrizeChest-KeyLocked");
    cell.UseKey();
    // Using the key hides the whole node instead of destroying it, so ShowKey can bring it back.
    EXPECT_FALSE(node->ActiveSelf());
    cell.ShowKey();
    EXPECT_TRUE(node->ActiveSelf());
}
