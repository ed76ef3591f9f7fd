#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <vector>

// Activates fluid nodes a moment after the level appears, so that they settle into a scene whose colliders exist.
class DelayedFluidLoader final : public platform::Component
{
  public:
    static constexpr float DELAY = 0.2f; // seconds of scaled time

    // Expected inactive on the template; activated in order. Empty entries are skipped.
    std::vector<platform::Weak<platform::Node>> m_fluidObjects;

  protected:
    void Awake() override; // starts DelayedEnabler

  private:
    platform::Routine DelayedEnabler();
};
