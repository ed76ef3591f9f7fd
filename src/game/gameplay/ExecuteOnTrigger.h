#pragma once

#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// Runs a designer-wired list of calls whenever anything enters a trigger on its node.
class ExecuteOnTrigger final : public platform::Component
{
  public:
    platform::EventList m_events;

  protected:
    void OnTriggerEnter(platform::Collider& other) override;
};
} // namespace VXGameplay
