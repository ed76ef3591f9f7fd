/*
 * Turns a lifetime into a fixed deadline on waking, and starts a wait for the remainder at each
 * enabling.
 */
#include "KillMePlease.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace VXGameplay
{
void KillMePlease::Awake()
{
    m_killAt = platform::Time::timeAsDouble + m_killTime;
}

void KillMePlease::OnEnable()
{
    // Created at 10 s with 3 s to live and enabled again at 12 s, it waits 1 s; past the deadline
    // it waits 0.
    StartRoutine(DelayedKill(std::max(0.0, m_killAt - platform::Time::timeAsDouble)));
}

platform::Routine KillMePlease::DelayedKill(double delaySeconds)
{
    if (delaySeconds > 0.0)
        co_await platform::WaitSeconds{delaySeconds};
    platform::Destroy(&GetNode());
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::KillMePlease, FIELD(m_killTime));
