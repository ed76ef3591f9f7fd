#pragma once

#include "platform/fluid/FluidRenderer.h"
#include "platform/scene/Component.h"

// Switches a fluid renderer off shortly after the level starts.
class ObjectDisabler final : public platform::Component
{
  public:
    static constexpr float DISABLE_DELAY = 0.1f; // seconds of scaled time

    platform::Weak<platform::FluidRenderer> m_fluidRenderer;

  protected:
    void Start() override;

  private:
    platform::Routine DelayedDisable();
};
