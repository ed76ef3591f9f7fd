#pragma once

#include "FluidReport.h"
#include "WaterCollisionTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

// A coin: the first touch between a friendly character and any coin completes the level and pays the coin's value
// into the bank, and the coin flies off to the coin counter on the screen; lava melts it.
class CoinController final : public WaterCollisionTrigger
{
  public:
    static constexpr float FLIGHT_HOP = 0.8f; // world units a taken coin rises at mid-flight

    // Shared by every coin: set by the first character-coin touch, cleared whenever a coin is created.
    static inline bool m_calledGameComplete = false;

    std::int64_t m_coinValue = 5; // paid into the bank when a friendly character takes the coin
    // The UI element a taken coin flies to (a name or a path's end), and how long the flight takes, scaled seconds.
    // Without that element on the screen the coin shrinks away where it was taken.
    std::string m_flyTarget = "CoinCounter/CoinIcon";
    float m_flySeconds = 0.6f;

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);

  protected:
    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    // Out of the physics, then along an arc to the counter, shrinking, and gone.
    platform::Routine FlyToCounter();

    platform::Weak<platform::Collider> m_collider;
};
