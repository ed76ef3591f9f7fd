/*
 * Fills the pop-up's item from two managers: the cosmetic manager names the next unlock and the
 * reward manager gives its stored percentage. Config drives the sequence, and GetUnlockData
 * refreshes the item and its progress together so that they stay a pair. UpdateDisplay then turns
 * a percentage into text and fill amounts, without changing the stored progress.
 */
#include "ProgressRewardItem.h"

#include "CosmeticManager.h"
#include "KitArithmetic.h"
#include "ProgressRewardManager.h"

#include "core/UIAnimator.h"
#include "kit/progression/popups/PopUpProgressReward.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace VXGameplay
{
void ProgressRewardItem::Config(std::int32_t levelForOverride,
                                VXUserInterface::PopUpProgressReward* progressRewardPopup)
{
    // 1. Owner and level.
    m_progressRewardPopup = progressRewardPopup;
    m_levelForOverride = levelForOverride;
    // 2. The item on offer.
    GetUnlockData();
    // 3. An item that became unlockable earlier and was never taken is skipped for the next one.
    if (m_cosmeticData && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT)
    {
        // The skip has to come before the second GetUnlockData, which asks for the next unlock
        // again. The old item's progress is set back to 0 while m_cosmeticData still points to it;
        // after the refresh its clientID would no longer be at hand.
        if (CosmeticManager* cosmetics = CosmeticManager::Instance())
            cosmetics->SkipItemWithClientID(m_cosmeticData->clientID);
        if (ProgressRewardManager* rewards = ProgressRewardManager::Instance())
            rewards->SetNewProgressForClientID(m_cosmeticData->clientID, 0.0f);
        // Looked up once more, not in a loop: the item found now is shown with whatever progress
        // it has.
        GetUnlockData();
    }
    // 4. Its picture.
    if (platform::Image* picture = m_displayImage.Get())
        picture->m_sprite = m_cosmeticData ? m_cosmeticData->displayImage : std::string();
    // 5. Its progress.
    UpdateDisplay(m_currentProgress);
}

void ProgressRewardItem::GetUnlockData()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    m_cosmeticData = cosmetics ? cosmetics->GetNextUnlock(false) : nullptr;
    ProgressRewardManager* rewards = ProgressRewardManager::Instance();
    // With no item or no reward manager the progress is 0, so a percentage from an earlier item
    // cannot linger.
    m_currentProgress =
        m_cosmeticData && rewards ? rewards->GetRewardProgressFromClientID(m_cosmeticData->clientID) : 0.0f;
}

void ProgressRewardItem::UpdateDisplay(float newPercentage)
{
    // Only the text uses the rounded figure; the fills below use the exact one. Halves go to the
    // even neighbour: 12.5 reads 12 and 13.5 reads 14.
    const float rounded = static_cast<float>(RoundHalfToEven<std::int32_t>(newPercentage));
    if (platform::Text* text = m_progressDisplayText.Get())
        text->SetText(platform::TextFormat::Format(m_percentageFormat, rounded));
    if (platform::Image* bar = m_fillImageBar.Get())
        bar->SetFillAmount(newPercentage / 100.0f);
    // The cover runs against the bar: at 30 % the bar is filled to 0.3 and the cover to 0.7, and
    // at 100 % the cover is empty.
    if (platform::Image* cover = m_fillImageDisplay.Get())
        cover->SetFillAmount(1.0f - newPercentage / 100.0f);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ProgressRewardItem, FIELD(m_displayImage), FIELD(m_fillImageDisplay),
                   FIELD(m_fillImageBar), FIELD(m_progressDisplayText), FIELD(m_uiAnimator), FIELD(m_percentageFormat))
