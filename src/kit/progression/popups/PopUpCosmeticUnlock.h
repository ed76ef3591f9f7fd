#pragma once

#include "kit/progression/CosmeticData.h"
#include "platform/routines/Routine.h"
#include "ui/popups/PopUpBase.h"

#include <cstdint>
#include <memory>

namespace platform
{
class Image;
class Text;
} // namespace platform

namespace VXUserInterface
{
// Shows one cosmetic item's picture and name; closes after CLOSED_DELAY seconds or by its close button (never by
// the back button) and, when asked to, unlocks and equips the item as it closes.
class PopUpCosmeticUnlock final : public VXCore::UI::PopUpBase
{
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpCosmeticUnlock";
    static constexpr std::int32_t CLOSED_DELAY = 2;

    platform::Weak<platform::Image> m_displayImage;
    platform::Weak<platform::Text> m_displayName; // optional
    platform::Callback<> m_closeCallback;         // called on the automatic close only
    bool m_autoAwardUnlock = false;
    std::shared_ptr<VXGameplay::CosmeticData> m_unlockData;

    void Config(std::shared_ptr<VXGameplay::CosmeticData> unlockData, platform::Callback<> closeCallback,
                bool autoClose, bool awardOnClose);
    void OnCloseButtonPressed();
    void TryAwardPrize();
    bool AllowHardBackButtonPress() override
    {
        return false;
    }

  private:
    platform::Routine DelayedClose();
};
} // namespace VXUserInterface
