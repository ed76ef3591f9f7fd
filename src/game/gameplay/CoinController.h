#pragma once

#include "FluidReport.h"
#include "WaterCollisionTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// A coin: the first touch between a friendly character and any coin completes the level; lava melts it.
class CoinController final : public WaterCollisionTrigger
{
  public:
    // Shared by every coin: set by the first character-coin touch, cleared whenever a coin is created.
    static inline bool m_calledGameComplete = false;

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);

  protected:
    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Weak<platform::Collider> m_collider;
};
