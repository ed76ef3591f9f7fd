#pragma once

#include "ui/popups/PopUpBase.h"

#include <cstdint>
#include <string>

namespace platform
{
class Text;
}

namespace VXUserInterface
{
// Shows what the player earned while away and pays it into the bank when they press continue.
class OfflineEarningsPopUp final : public VXCore::UI::PopUpBase
{
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/OfflineEarningsPopUp";

    platform::Weak<platform::Text> m_amountUI;
    std::string m_earnedAmountFormat = "#,##0";
    std::string m_symbol = "$";
    std::int32_t m_amount = 0;

    // The sum is the rate rounded half to even, times the whole minutes in `time` seconds.
    void Configure(std::int32_t time, float earningsPerMinute);
    // Pays once and closes; further presses during the closing do nothing.
    void OnContinueButtonPressed();
    static bool IsShowing()
    {
        return s_isShowing;
    }
    // Forgets a pop-up that went without paying, for a process that starts a new engine (tests).
    static void ResetStaticState()
    {
        s_isShowing = false;
    }

  protected:
    void Awake() override;

  private:
    static inline bool s_isShowing = false;
    bool m_paid = false;
};
} // namespace VXUserInterface
