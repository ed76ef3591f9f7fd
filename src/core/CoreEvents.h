#pragma once

#include "platform/scene/Delegate.h"

namespace VXCore
{
// The framework's announcements of the app's pause state, of quitting and of recorded plays. High-priority listeners
// hear a pause or quit before the statistics and the save store react to it, low-priority listeners after.
class CoreEvents
{
  public:
    static platform::Delegate<bool>& ApplicationPauseHighPriority();
    static platform::Delegate<bool>& ApplicationPauseLowPriority();
    static platform::Delegate<>& ApplicationQuitHighPriority();
    static platform::Delegate<>& ApplicationQuitLowPriority();
    static platform::Delegate<>& NewPlayRecorded();
};
} // namespace VXCore
