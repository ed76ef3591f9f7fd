/*
 * Hands out the pop-up events, each a function-local static built on first use, so listeners can
 * connect at any stage of start-up.
 */
#include "PopUpEvents.h"

namespace VXCore::UI
{
platform::Delegate<int>& PopUpEvents::PopUpShown()
{
    static platform::Delegate<int> s_event;
    return s_event;
}

platform::Delegate<>& PopUpEvents::PopUpClosed()
{
    static platform::Delegate<> s_event;
    return s_event;
}

platform::Delegate<int>& PopUpEvents::PopUpCountChanged()
{
    static platform::Delegate<int> s_event;
    return s_event;
}
} // namespace VXCore::UI
