#pragma once

#include "WaterCollisionTrigger.h"

#include "platform/fluid/FluidEmitter.h"

// A diagnostic on an emitter's node: logs "Water and lava" for each water contact with a lava-tagged collider.
class FluidParticleCollisionEvents final : public WaterCollisionTrigger
{
  public:
    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;

  protected:
    void Awake() override;

  private:
    platform::Weak<platform::FluidEmitter> m_emitter;
};
