#pragma once

#include "FluidReport.h"
#include "RagdollController.h"
#include "WaterCollisionTrigger.h"

#include "core/UIAnimator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

enum class PersonType : std::int32_t
{
    MALE = 0,
    FEMALE = 1
};
PLATFORM_ENUM(PersonType, {{"MALE", PersonType::MALE}, {"FEMALE", PersonType::FEMALE}})

// The friendly character. It loses the level by drowning, by lava at its body or by spikes, and wins it by walking
// to a door or another friendly character in clear view (MALE only) or by touching a coin.
class Person final : public WaterCollisionTrigger
{
  public:
    enum class State : std::int32_t
    {
        IDLE = 0,
        ESCAPING = 1,
        EXITING = 2,
        CHASE_COIN = 3,
        DROWNING = 4,
        OTHERS = 5
    };

    static constexpr float DROWN_TIME = 1.0f;         // seconds of unbroken fluid at the head
    static constexpr float RAYCAST_FREQUENCY = 0.25f; // seconds between two look-outs for an exit
    static constexpr float SPIKE_REACH = 0.4f;        // from the head top to the spike trap's node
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
    PersonType m_sex = PersonType::MALE;
    platform::Weak<platform::Node> m_headTop;

    // The contact handler of one solver step.
    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    // True once a death path has run.
    bool HasDied() const
    {
        return m_dead;
    }
    void OnHit(FluidReport& report);
    // Thrown by a blast: ragdoll with this velocity change on every limb; starts no failure sequence.
    void EnableAndAddForce(const platform::Vector3& force);
    void CoinHit();
    void SetState(State state);

    State GetState() const
    {
        return m_state;
    }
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
    void Awake() override;  // subscribes, builds the masks and starts the routines
    void Update() override; // debug keys A and S
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Routine DrowningCoroutine();
    platform::Routine LoseConditionsCoroutine();
    platform::Routine CheckSpikeTrapCoroutine();
    platform::Routine WinConditionCoroutine();
    platform::Routine WalkTowardsPosition(platform::Vector3 pos);
    platform::Routine DelayedResetLevelCoroutine();

    // Ragdoll on and the body collider off.
    void Ragdoll();
    // The death steps: ragdoll, and in the main scene the failure sequence.
    void Die();
    void PlayAnimation(const std::string& name);

    State m_state = State::IDLE;
    platform::LayerMask m_headCollisionLayer;
    platform::LayerMask m_winConditionLayers;
    float m_drowningTimer = 0.0f;
    bool m_drowning = false;
    bool m_alive = true;
    bool m_dead = false; // a death path has run: later ones and an arrival change nothing
};
