#pragma once

#include "WaterCollisionTrigger.h"

#include "platform/fluid/FluidEmitter.h"

// A diagnostic listener on an emitter's node: writes "Water and lava" for every water contact with a collider
// tagged "Lava".
class FluidParticleCollisionEvents final : public WaterCollisionTrigger
{
  public:
    void OnHit(platform::FluidSolver& solver, const platform::FluidContactReport& contacts) override;

  protected:
    void Awake() override; // subscribes and takes the emitter of its node

  private:
    platform::Weak<platform::FluidEmitter> m_emitter;
};
