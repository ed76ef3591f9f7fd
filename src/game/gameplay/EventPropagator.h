#pragma once

#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

// Passes one call on to a designer-wired list of calls (for animation events and buttons).
class EventPropagator final : public platform::Component
{
  public:
    platform::EventList m_event;

    void PropagateEvent(); // every callback of m_event, in list order
};
