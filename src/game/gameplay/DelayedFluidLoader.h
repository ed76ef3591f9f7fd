#pragma once

#include "platform/scene/Component.h"

#include <vector>

// Switches a level's liquids on shortly after the level appears, once the solids around them are in place.
class DelayedFluidLoader final : public platform::Component
{
  public:
    static constexpr float DELAY = 0.2f; // seconds of scaled time

    std::vector<platform::Weak<platform::Node>> m_fluidObjects;

  protected:
    void Awake() override;

  private:
    platform::Routine DelayedEnabler();
};
