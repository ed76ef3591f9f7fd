/*
 * Fills the pop-up with one cosmetic item and sends both ways of closing through the same award
 * step. Config stores the item, the award flag and the callback, and may start a timer; the timer
 * and the close button each check IsClosing, then award, then close. Config has to run before
 * either of them, because the award reads what it stored.
 */
#include "PopUpCosmeticUnlock.h"

#include "kit/progression/CosmeticManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace VXUserInterface
{
void PopUpCosmeticUnlock::Config(std::shared_ptr<VXGameplay::CosmeticData> unlockData,
                                 platform::Callback<> closeCallback, bool autoClose, bool awardOnClose)
{
    m_unlockData = std::move(unlockData);
    m_autoAwardUnlock = awardOnClose;
    m_closeCallback = std::move(closeCallback);
    if (!m_unlockData)
        platform::Log::Error("PopUpCosmeticUnlock: configured without an item; it shows and awards nothing");
    if (platform::Image* picture = m_displayImage.Get())
        picture->m_sprite = m_unlockData ? m_unlockData->displayImage : std::string();
    if (platform::Text* name = m_displayName.Get())
        name->SetText(m_unlockData ? m_unlockData->localKey : std::string());
    if (autoClose)
        StartRoutine(DelayedClose());
}

platform::Routine PopUpCosmeticUnlock::DelayedClose()
{
    co_await platform::WaitSeconds{static_cast<double>(CLOSED_DELAY)};
    // Closed by its button meanwhile: that close has awarded already.
    if (IsClosing())
        co_return;
    TryAwardPrize();
    if (m_closeCallback)
        m_closeCallback();
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed()
{
    if (IsClosing())
        return;
    // The award has to happen here: once the pop-up is closing, DelayedClose gives up without
    // awarding.
    TryAwardPrize();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize()
{
    // Without the flag or the item nothing is unlocked, but the callers still go on to close the
    // pop-up.
    if (!m_autoAwardUnlock || !m_unlockData)
        return;
    if (VXGameplay::CosmeticManager* cosmetics = VXGameplay::CosmeticManager::Instance())
        cosmetics->UnlockItemWithClientID(m_unlockData->clientID, true);
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::PopUpCosmeticUnlock, inherits<VXCore::UI::PopUpBase>(), FIELD(m_displayImage),
                   FIELD(m_displayName),
                   method("OnCloseButtonPressed", &VXUserInterface::PopUpCosmeticUnlock::OnCloseButtonPressed))
