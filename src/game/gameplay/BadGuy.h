#pragma once

#include "FluidReport.h"
#include "RagdollController.h"
#include "WaterCollisionTrigger.h"

#include "core/UIAnimator.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <string>

// The enemy: walks to a friendly character in clear view and loses the level on arrival; lava at its body or a
// second under fluid at its head kills it, which wins the level.
class BadGuy final : public WaterCollisionTrigger
{
  public:
    static constexpr float DROWN_TIME = 1.0f;
    static constexpr float RAYCAST_FREQUENCY = 0.25f; // declared for symmetry with Person; the enemy looks every frame
    static inline const std::string ANIM_ANIM_FRIENDLY_IDLE = "ANIM_Friendly_Idle";
    static inline const std::string ANIM_ANIM_FRIENDLY_SCARED = "ANIM_Friendly_Scared";
    static inline const std::string ANIM_ANIM_FRIENDLY_ELECTRICITY_SHOCK = "ANIM_Friendly_Electricity_Shock";
    static inline const std::string ANIM_ANIM_FIENDLY_WIN = "Anim_Fiendly_Win";
    static inline const std::string ANIM_ANIM_FRIENDLY_WALK = "Anim_Friendly_walk";

    platform::Weak<RagdollController> m_ragdoll;
    platform::Weak<platform::Collider> m_headCollider;
    platform::Weak<VXCore::UI::UIAnimator> m_animator;
    platform::Weak<platform::Node> m_raycastPoint;
    platform::Weak<platform::Collider> m_baseCollider;

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);
    // Thrown by a blast: completes nothing and fails nothing.
    void EnableAndAddForce(const platform::Vector3& force);

    bool IsAlive() const
    {
        return m_alive;
    }
    bool IsDrowning() const
    {
        return m_drowning;
    }
    float DrowningTimer() const
    {
        return m_drowningTimer;
    }

  protected:
    void Awake() override;
    void Update() override; // debug keys A and S

  private:
    platform::Routine DrowningCoroutine();
    platform::Routine PollNearbyPersonsCoroutine();
    platform::Routine WalkTowardsPosition(platform::Vector3 pos);
    platform::Routine DelayedResetLevelCoroutine();

    void Ragdoll();
    // Ragdoll, and in the main scene the level-complete sequence.
    void Defeated();
    void PlayAnimation(const std::string& name);

    platform::LayerMask m_personsLayer;
    platform::LayerMask m_headCollisionLayer;
    float m_drowningTimer = 0.0f;
    bool m_drowning = false;
    bool m_alive = true;
    bool m_defeated = false; // the level is won: later defeats and an arrival change nothing
};
