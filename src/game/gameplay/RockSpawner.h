#pragma once

#include "FluidReport.h"
#include "WaterCollisionTrigger.h"

#include "platform/data/TemplateRef.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <vector>

// Where water and lava touch its collider in the same solver step, every particle touching it becomes a rock.
class RockSpawner final : public WaterCollisionTrigger
{
  public:
    // Least time between two sounds of rocks forming, unscaled seconds.
    static constexpr float SOUND_GAP_SECONDS = 0.25f;

    platform::TemplateRef m_rockModel;

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);

  protected:
    void Awake() override;

  private:
    void SpawnRock(const platform::Vector3& position);

    platform::Weak<platform::Collider> m_collider;
    std::vector<int> m_particles; // scratch, reused every step
};
