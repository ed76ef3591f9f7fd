/*
 * Invokes the configured calls on every trigger entry, whichever collider came in.
 */
#include "ExecuteOnTrigger.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void ExecuteOnTrigger::OnTriggerEnter(platform::Collider& /*other*/)
{
    m_events.Invoke();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ExecuteOnTrigger, FIELD(m_events));
