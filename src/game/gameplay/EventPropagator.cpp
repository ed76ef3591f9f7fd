#include "EventPropagator.h"

#include "platform/data/ComponentRegistry.h"

void EventPropagator::PropagateEvent()
{
    m_event.Invoke();
}

PLATFORM_COMPONENT(EventPropagator, field("m_event", &EventPropagator::m_event),
                   method("PropagateEvent", &EventPropagator::PropagateEvent));
