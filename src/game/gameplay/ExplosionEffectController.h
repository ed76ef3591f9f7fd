#pragma once

#include "platform/data/LayerMask.h"
#include "platform/scene/Component.h"

// The effect of a blast, shared by the bombs below it: pushes fluid away through a force zone, throws characters,
// enemies and bodies within reach away at 20 units per second unless something stands in between, and destroys at
// most one coin. After each blast, and after its start, it ignores blasts for EXPLOSION_COOLDOWN.
class ExplosionEffectController final : public platform::Component
{
  public:
    static constexpr float EXPLOSION_COOLDOWN = 0.1f; // seconds of dead time
    static constexpr float EXPLOSION_RADIUS = 3.0f;   // world units
    static constexpr float EXPLOSION_RAY_LENGTH = 20.0f;
    static constexpr float EXPLOSION_VELOCITY_CHANGE = 20.0f; // units per second, away from the blast
    static constexpr float DEBUG_LINE_SECONDS = 0.5f;

    // The fluid solver's force zone; its node is moved to each blast and it is switched on for FLUID_FORCE_TIME.
    platform::Weak<platform::Component> m_fluidForceObj;
    float FLUID_FORCE_TIME = 0.1f;

    // One blast at `point` (world), unless in dead time.
    void Explode(const platform::Vector3& point);
    void ApplyFluidForceFrom(const platform::Vector3& point);
    void ApplySphericalForceFrom(const platform::Vector3& point);
    void DestroyCoins(const platform::Vector3& point);

    bool CanExplode() const
    {
        return m_canExplode;
    }

  protected:
    void Start() override;

  private:
    platform::Routine ApplyFluidObjects();
    platform::Routine ExplosionEffectCDTimer(); // runs for the component's life
    platform::Routine DrawExplosionLineCoroutine(platform::Vector3 start, platform::Vector3 end);

    float m_explosionCooldownTimer = 0.0f;
    bool m_canExplode = false;
    platform::RoutineHandle m_fluidForceZoneCoroutine;
    platform::LayerMask m_bombEffectLayers;
};
