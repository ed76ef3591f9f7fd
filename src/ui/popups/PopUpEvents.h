#pragma once

#include "platform/scene/Delegate.h"

namespace VXCore::UI
{
// The framework's announcements about pop-ups, for screens that dim, pause or block input while one is open.
class PopUpEvents
{
  public:
    // A pop-up opened; the number now open.
    static platform::Delegate<int>& PopUpShown();
    // A pop-up's node was destroyed.
    static platform::Delegate<>& PopUpClosed();
    // The number of open pop-ups changed, after either of the above.
    static platform::Delegate<int>& PopUpCountChanged();
};
} // namespace VXCore::UI
