/*
 * Works out the coins earned while away, shows the sum and pays it when the player continues. The
 * upgrade manager opens the pop-up and passes the time and rate to Configure; the sum then waits
 * in m_amount for the button press. A shared flag marks the pop-up as showing from Awake until
 * that press.
 */
#include "OfflineEarningsPopUp.h"

#include "kit/progression/KitArithmetic.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/UpgradeManager.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include <limits>

namespace VXUserInterface
{
namespace
{
// Earnings are paid per whole minute away; the seconds of a started minute earn nothing.
constexpr std::int32_t SECONDS_PER_MINUTE = 60;
} // namespace

void OfflineEarningsPopUp::Awake()
{
    s_isShowing = true;
}

void OfflineEarningsPopUp::Configure(std::int32_t time, float earningsPerMinute)
{
    // 1. The sum, held within 32 bits.
    const std::int64_t rate = VXGameplay::RoundHalfToEven<std::int32_t>(earningsPerMinute);
    // Integer division drops the started minute: 125 s at a rounded rate of 3 give 3 × 2 = 6. The
    // product is 64-bit, so the clamp sees the true sum and not an overflowed one.
    const std::int64_t sum = rate * (time / SECONDS_PER_MINUTE);
    m_amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    // 2. Shown.
    if (platform::Text* label = m_amountUI.Get())
        label->SetText(m_symbol + platform::TextFormat::FormatNumber(std::int64_t{m_amount}, m_earnedAmountFormat));
    // 3. Showing.
    s_isShowing = true;
}

void OfflineEarningsPopUp::OnContinueButtonPressed()
{
    // A second press during the outro must not pay twice.
    if (m_paid)
        return;
    m_paid = true;
    // Moves the stamp to now, so that the time just paid for is not counted again by the next
    // check.
    if (VXGameplay::UpgradeManager* upgrades = VXGameplay::UpgradeManager::Instance())
        upgrades->ResetOfflineTime();
    if (VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance())
        bank->AddMoney(m_amount);
    Close();
    s_isShowing = false;
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::OfflineEarningsPopUp, inherits<VXCore::UI::PopUpBase>(), FIELD(m_amountUI),
                   FIELD(m_earnedAmountFormat), FIELD(m_symbol),
                   method("OnContinueButtonPressed", &VXUserInterface::OfflineEarningsPopUp::OnContinueButtonPressed))
