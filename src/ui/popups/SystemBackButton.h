#pragma once

#include "platform/scene/Delegate.h"

namespace VXCore::UI
{
// The system back button (a phone's back key; Escape on a desktop). Listeners hear it in the frame it is pressed,
// after input is latched and before any Update.
class SystemBackButton
{
  public:
    // Subscribing makes sure the running engine watches for the key.
    static void Subscribe(platform::Callback<> callback);
    static void Unsubscribe(const platform::Callback<>& callback);
    // Subscribes for as long as the connection lives.
    [[nodiscard]] static platform::Connection Connect(platform::Callback<> callback);
    static std::size_t ListenerCount();
    // Tells every listener the button was pressed (the watcher does this; so may tests and tools).
    static void Press();
};
} // namespace VXCore::UI
