/*
 * Turns the gallery's button presses into calls on the kit's managers and shows the outcome in
 * labels, the log or the run summary. The rows look a manager up when they need it and skip the
 * work when there is none. Where the kit announces a change, as for level-ups and equipped
 * cosmetics, a row listens from Start and updates its label in the handler, so changes made
 * elsewhere show as well. The offline-earnings row also moves the clock that the kit reads, and
 * that shift outlasts the press.
 */
#include "GalleryRows.h"

#include "core/utils/TimeUtils.h"
#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/KitArithmetic.h"
#include "kit/progression/ProgressRewardManager.h"
#include "kit/progression/ResourcesManager.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/ScoreWidget.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/UpgradeManager.h"
#include "kit/progression/popups/PopUpCosmeticUnlock.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include <chrono>

namespace VXGameplay
{
void BankGalleryRow::Earn()
{
    if (SimpleBank* bank = SimpleBank::Instance())
        bank->AddMoney(m_earnAmount);
}

void BankGalleryRow::Spend()
{
    SimpleBank* bank = SimpleBank::Instance();
    if (!bank)
        return;
    // The balance in the log line is read after the attempt, so it already reflects a successful
    // purchase.
    const bool bought = bank->Purchase(m_spendAmount);
    platform::Log::Info("Kit gallery: spending " + std::to_string(m_spendAmount) +
                        (bought ? " succeeded" : " was refused") + ", balance " + std::to_string(bank->Money()));
}

void ScoreGalleryRow::AddPoints()
{
    if (ScoreManager* scores = ScoreManager::Instance())
        scores->AddScore(m_points);
}

void ScoreGalleryRow::EndRun()
{
    // The panel is what closes the run, so without one the press leaves the run open.
    platform::Node* panel = m_gameOverPanel.Get();
    if (!panel)
        return;
    // Shown again, the game-over widget reads the run and closes it.
    panel->SetActive(false);
    // Hiding the panel first makes this a real change from hidden to shown, even when it is still
    // open from the run before.
    panel->SetActive(true);
    StartRoutine(ShowClosedRun());
}

// Closing a run raises no event, so the row's own game widget is told, or it would go on showing the closed
// run's score and the old best. A panel shown for the first time closes the run from its Start, next frame.
platform::Routine ScoreGalleryRow::ShowClosedRun()
{
    co_await platform::NextFrame{};
    if (ScoreWidget* game = GetNode().GetComponent<ScoreWidget>())
        game->StartAsGameScreen();
}

void ExperienceGalleryRow::GiveXP()
{
    if (ExperienceManager* experience = ExperienceManager::Instance())
        experience->GiveXP(m_xpPerPress);
}

void ExperienceGalleryRow::Start()
{
    // The signal belongs to the class, not to this row, so level-ups from any source are paid
    // here. Two active rows of this kind would each pay the same reward.
    Listen(ExperienceManager::LevelUp.Connect(platform::Bind(this, &ExperienceGalleryRow::HandleLevelUp)));
}

void ExperienceGalleryRow::HandleLevelUp(std::int32_t level, std::int32_t reward)
{
    // A reward of 0 leaves the bank alone, but the label below still announces the level.
    if (SimpleBank* bank = SimpleBank::Instance(); bank && reward != 0)
        bank->AddMoney(reward);
    // Levels count from 0 in the signal and from 1 on screen: level 1 with a reward of 50 reads
    // "Lv 2 reached: +$50 into the bank" in the default format.
    if (platform::Text* label = m_rewardLabel.Get())
        label->SetText(platform::TextFormat::Format(m_rewardFormat, level + 1, reward));
}

void ResourcesGalleryRow::Find()
{
    if (ResourcesManager* resources = ResourcesManager::Instance())
        resources->Add(m_resource, m_amount);
}

void CosmeticGalleryRow::Next()
{
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        cosmetics->CycleForwardsThroughCosmetics();
}

void CosmeticGalleryRow::Previous()
{
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        cosmetics->CycleBackwardThroughCosmetics();
}

void CosmeticGalleryRow::Start()
{
    // The signal reports only later changes, so the item already equipped is shown by the direct
    // call that follows.
    Listen(UnlockManager::CosmeticEquipped.Connect(platform::Bind(this, &CosmeticGalleryRow::HandleEquipped)));
    ShowEquipped();
}

void CosmeticGalleryRow::HandleEquipped(const std::string& /*clientID*/)
{
    // The id is not needed: the item is read back from the manager, so the first display and later
    // changes take the same path.
    ShowEquipped();
}

void CosmeticGalleryRow::ShowEquipped()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    // The label is required: without it the picture is not updated either.
    platform::Text* label = m_equippedLabel.Get();
    if (!cosmetics || !label)
        return;
    // With nothing equipped, the name and the sprite are both emptied, so the previous item does
    // not stay on view.
    const auto equipped = cosmetics->GetEquippedCosmetic();
    label->SetText(platform::TextFormat::Format(m_labelFormat, equipped ? equipped->localKey : std::string()));
    if (platform::Image* picture = m_equippedImage.Get())
        picture->m_sprite = equipped ? equipped->displayImage : std::string();
}

void CosmeticGalleryRow::UnlockNext()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    // One offer at a time.
    if (!cosmetics || m_openPopUp)
        return;
    // Catalogue order decides which locked item is offered; null entries are passed over.
    for (const auto& item : cosmetics->m_cosmetics)
    {
        if (item && !cosmetics->HasUnlockedCosmetic(item->clientID))
        {
            auto* popUp = VXCore::UI::PopUpBase::ShowPopup<VXUserInterface::PopUpCosmeticUnlock>(
                VXUserInterface::PopUpCosmeticUnlock::TEMPLATE_PATH, {});
            if (popUp)
            {
                // Remembered weakly, so the row does not keep the pop-up alive, and a new offer is
                // possible once its node is gone.
                m_openPopUp = &popUp->GetNode();
                popUp->Config(item, {}, true, true);
            }
            // Leaves even if the pop-up could not be created, so the message after the loop is
            // kept for a catalogue with nothing left to unlock.
            return;
        }
    }
    platform::Log::Info("Kit gallery: every cosmetic is unlocked");
}

void ProgressRewardGalleryRow::TryFlow()
{
    // The outcome arrives through HandleResult. With no manager it is not called, and the label
    // keeps its old text.
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance())
        rewards->TryDoUnlockFlow(m_level, platform::Bind(this, &ProgressRewardGalleryRow::HandleResult));
}

namespace
{
// How a flow ended, as a player would put it.
const char* ResultMeaning(Result result)
{
    // A value not listed falls to the default, so the caller gets a text for whatever comes in.
    switch (result)
    {
    case Result::AdRewardShown:
        return "The item was awarded";
    case Result::RewardRejected:
        return "Declined: the item fills up again from 0 %";
    case Result::RewardInProgress:
        return "Not yet at 100 %: the pop-up closed by itself";
    case Result::PopupNotShown:
    default:
        return "No pop-up: progress rewards are switched off in this game";
    }
}
} // namespace

void ProgressRewardGalleryRow::HandleResult(Result result)
{
    // The log and the summary carry the result's name; the label gets the wording meant for
    // players.
    const std::string name = ResultName(result);
    platform::Log::Info("Kit gallery: progress reward " + name);
    platform::RunSummary::Set("progressReward", name);
    if (platform::Text* label = m_resultLabel.Get())
        label->SetText(ResultMeaning(result));
}

namespace
{
// Added to the system clock and never reset, so the presses add up: two of 125 s leave the clock
// 250 s ahead. Kept outside the row because the installed clock function may be called at any
// time, even after the row is gone.
std::int64_t s_clockShiftMilliseconds = 0;
} // namespace

// The order of steps matters. The pause makes the upgrade manager stamp the current time, the
// shift then moves the clock ahead, and the resume compares the two. For 125 s, a stamp of T is
// checked at T + 125. Shifting before the pause would put the stamp on the new clock too, and the
// time away would come out as about 0.
void OfflineEarningsGalleryRow::GoAway()
{
    platform::Engine& engine = platform::Engine::Instance();
    engine.SendApplicationPause(true);
    s_clockShiftMilliseconds += static_cast<std::int64_t>(m_secondsAway) * 1000;
    // The function reads the shared shift on each call and does not capture it, so installing it
    // again on a later press is harmless and the newest shift applies.
    VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + s_clockShiftMilliseconds;
    });
    platform::Log::Info("Kit gallery: away for " + std::to_string(m_secondsAway) + " s");
    engine.SendApplicationPause(false);
    Explain();
}

namespace
{
// "3 h", "2 h 5 min", "45 min", "30 s".
std::string Duration(std::int64_t seconds)
{
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    // Whole units only, leftover seconds are dropped: 125 gives "2 min", 7500 gives "2 h 5 min".
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    if (hours == 0)
        return std::to_string(minutes) + " min";
    // Zero minutes are left out, so 7200 gives "2 h".
    return std::to_string(hours) + " h" + (minutes ? " " + std::to_string(minutes) + " min" : std::string());
}
} // namespace

void OfflineEarningsGalleryRow::Explain()
{
    platform::Text* label = m_explanation.Get();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // An empty key means that no offline-earnings upgrade has been registered, so there is no rate
    // to explain.
    if (!label || !upgrades || upgrades->OfflineEarningsKey().empty())
        return;
    // The sum as the offline-earnings pop-up works it out.
    const std::int64_t paid = std::min<std::int64_t>(m_secondsAway, UpgradeManager::MAX_TIME_AWAY);
    // The limit itself pays nothing, as in CheckOfflineEarnings: 60 s stops here, while 61 s goes
    // on and counts as one minute.
    if (m_secondsAway <= UpgradeManager::MIN_TIME_AWAY)
    {
        label->SetText(Duration(m_secondsAway) + " away: a minute or less pays nothing");
        return;
    }
    const std::string& key = upgrades->OfflineEarningsKey();
    // Rounded before multiplying, as the pop-up does: a rate of 2.6 counts as 3, so 125 s pay 2 ×
    // 3 = 6. Rounding the product 5.2 would give 5 and disagree with the pop-up.
    const std::int64_t perMinute = RoundHalfToEven<std::int32_t>(upgrades->GetValue(key, -1));
    // Taken from the capped time: 3 hours away are cut to 7200 s, which is 120 minutes.
    const std::int64_t minutes = paid / 60;
    // GetValueFormatted gives the uncapped value and GetValue the capped one, so past the cap {3}
    // and {4} differ by more than rounding.
    label->SetText(platform::TextFormat::Format(m_explanationFormat, Duration(m_secondsAway), Duration(paid), minutes,
                                                upgrades->GetValueFormatted(key, -1), perMinute, perMinute * minutes));
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::BankGalleryRow, FIELD(m_earnAmount), FIELD(m_spendAmount), method("Earn", &Self::Earn),
                   method("Spend", &Self::Spend))
PLATFORM_COMPONENT(VXGameplay::ScoreGalleryRow, FIELD(m_points), FIELD(m_gameOverPanel),
                   method("AddPoints", &Self::AddPoints), method("EndRun", &Self::EndRun))
PLATFORM_COMPONENT(VXGameplay::ExperienceGalleryRow, FIELD(m_xpPerPress), FIELD(m_rewardLabel), FIELD(m_rewardFormat),
                   method("GiveXP", &Self::GiveXP))
PLATFORM_COMPONENT(VXGameplay::ResourcesGalleryRow, FIELD(m_resource), FIELD(m_amount), method("Find", &Self::Find))
PLATFORM_COMPONENT(VXGameplay::CosmeticGalleryRow, FIELD(m_equippedLabel), FIELD(m_equippedImage), FIELD(m_labelFormat),
                   method("Next", &Self::Next), method("Previous", &Self::Previous),
                   method("UnlockNext", &Self::UnlockNext))
PLATFORM_COMPONENT(VXGameplay::ProgressRewardGalleryRow, FIELD(m_resultLabel), FIELD(m_level),
                   method("TryFlow", &Self::TryFlow))
PLATFORM_COMPONENT(VXGameplay::OfflineEarningsGalleryRow, FIELD(m_secondsAway), FIELD(m_explanation),
                   FIELD(m_explanationFormat), method("GoAway", &Self::GoAway))
