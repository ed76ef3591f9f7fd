#pragma once

#include "FluidReport.h"
#include "RagdollController.h"
#include "WaterCollisionTrigger.h"

#include "core/UIAnimator.h"
#include "game/flow/LevelOutcome.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

// What the friendly character and the enemy share: a head and a body collider, a ragdoll, an animator and a look-out
// point; drowning after a second of fluid at the head and burning from lava at the body; the walk to a target; and
// one death. The death step is the only way a character dies: after it the character hears no contact report, its
// look-outs and walk stop, and its effect on the level (the friendly character's failure, the enemy's win) happens
// once.
class CharacterBody : public WaterCollisionTrigger
{
  public:
    static constexpr float DROWN_TIME = 1.0f;         // seconds of unbroken fluid at the head
    static constexpr float RAYCAST_FREQUENCY = 0.25f; // seconds between two look-outs for an exit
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

    // The contact handler of one solver step.
    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);
    // Thrown by a blast: ragdoll with this velocity change on every limb, and the body collider off.
    virtual void EnableAndAddForce(const platform::Vector3& force);
    // The death step; a character that has died already is left as it is.
    void Die(DeathCause cause);

    // False once the character has died, by whatever cause.
    bool IsAlive() const
    {
        return m_alive;
    }
    // The cause of the death; NONE while alive.
    DeathCause Cause() const
    {
        return m_cause;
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
    // Subscribes, builds the head layer mask and starts drowning; derived classes start their look-outs after it.
    void Awake() override;
    void Update() override; // debug keys A and S

    // The layer of the character's own colliders: "Person" or "BadGuy".
    virtual const char* OwnLayer() const = 0;
    // The log line of a death by lava at the body.
    virtual const char* BurnedLine() const = 0;
    // Fluid at the head in this step.
    virtual void HeadInFluid()
    {
    }
    // The sound-list entry of the character's cry as it dies.
    virtual const char* DeathSound() const = 0;
    // What the death means for the level; called once, after the ragdoll has taken over.
    virtual void OnDied(DeathCause cause) = 0;
    // The walk reached `target`'s position, taken when it began; `target` is none once its node has gone.
    virtual void Arrived(platform::Node* target) = 0;

    // Starts a look-out or a walk: a routine that stops when the character dies.
    void StartBehaviour(platform::Routine routine);
    // Plays "Anim_Friendly_walk", walks to where `target` stands now, plays "ANIM_Friendly_Idle" and calls Arrived.
    void WalkTowards(platform::Node& target);
    void PlayAnimation(const std::string& name);
    // Ragdoll on and the body collider off.
    void Ragdoll();

  private:
    platform::Routine DrowningCoroutine();
    platform::Routine WalkTowardsPosition(platform::Vector3 pos, platform::Weak<platform::Node> target);

    platform::LayerMask m_headCollisionLayer;
    float m_drowningTimer = 0.0f;
    bool m_drowning = false;
    bool m_alive = true;
    DeathCause m_cause = DeathCause::NONE;
    std::vector<platform::RoutineHandle> m_behaviour;
};
