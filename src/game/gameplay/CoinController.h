#pragma once

#include "FluidReport.h"
#include "WaterCollisionTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <cstdint>

// A coin: the first touch between a friendly character and any coin completes the level and pays the coin's value
// into the bank; lava melts it.
class CoinController final : public WaterCollisionTrigger
{
  public:
    // Shared by every coin: set by the first character-coin touch, cleared whenever a coin is created.
    static inline bool m_calledGameComplete = false;

    std::int64_t m_coinValue = 5; // paid into the bank when a friendly character takes the coin

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);

  protected:
    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Weak<platform::Collider> m_collider;
};
