/*
 * Keeps each announcement's delegate as a function-local static, built on first call, so code that
 * subscribes during static initialisation finds it ready. Callers share that one delegate by
 * reference for raising and listening.
 */
#include "CoreEvents.h"

namespace VXCore
{
platform::Delegate<bool>& CoreEvents::ApplicationPauseHighPriority()
{
    static platform::Delegate<bool> s_event;
    return s_event;
}

platform::Delegate<bool>& CoreEvents::ApplicationPauseLowPriority()
{
    static platform::Delegate<bool> s_event;
    return s_event;
}

platform::Delegate<>& CoreEvents::ApplicationQuitHighPriority()
{
    static platform::Delegate<> s_event;
    return s_event;
}

platform::Delegate<>& CoreEvents::ApplicationQuitLowPriority()
{
    static platform::Delegate<> s_event;
    return s_event;
}

platform::Delegate<>& CoreEvents::NewPlayRecorded()
{
    static platform::Delegate<> s_event;
    return s_event;
}
} // namespace VXCore
