/*
 * Exposes a configured call list as one method, registered by name for wiring.
 */
#include "EventPropagator.h"

#include "platform/data/ComponentRegistry.h"

void EventPropagator::PropagateEvent()
{
    m_event.Invoke();
}

PLATFORM_COMPONENT(EventPropagator, FIELD(m_event), method("PropagateEvent", &EventPropagator::PropagateEvent));
