#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// Destroys its own node m_killTime seconds of scaled time after it was created.
class KillMePlease final : public platform::Component
{
  public:
    float m_killTime = 0.0f;

  protected:
    void Awake() override;    // fixes the moment of destruction
    void OnEnable() override; // waits for it; a node switched off meanwhile keeps its appointment

  private:
    platform::Routine DelayedKill(double delaySeconds);

    double m_killAt = 0.0;
};
} // namespace VXGameplay
