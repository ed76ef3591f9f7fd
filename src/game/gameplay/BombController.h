#pragma once

#include "FluidReport.h"
#include "WaterCollisionTrigger.h"

#include "core/UIAnimator.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

#include <string>

// A bomb: goes off on a hard landing, on touching a bomb, a coin, a spike trap or the friendly character, and 0.2 s
// after lava reaches it; 0.1 s of unbroken water defuses it for good. The blast itself is done by the nearest
// ExplosionEffectController on the bomb's node or its ancestors.
class BombController final : public WaterCollisionTrigger
{
  public:
    static constexpr float DROWN_TIME = 0.1f;              // seconds under water that defuse the bomb
    static constexpr float EXPLODE_IMPACT_VELOCITY = 3.0f; // vertical landing speed that sets it off, exclusive
    static constexpr float FUSE_TIME = 0.2f;               // seconds from lava to the blast
    static constexpr int HAPTIC_BURST_AMOUNT = 15;
    static constexpr float HAPTIC_BURST_GAP = 0.1f;
    static inline const std::string ANIM_ANIM_BOMB_FUSE = "ANIM_Bomb_Fuse";
    static inline const std::string ANIM_ANIM_BOMB_EXPLODE = "ANIM_Bomb_Explode";
    static inline const std::string ANIM_ANIM_BOMB_IDLE = "ANIM_Bomb_Idle";

    platform::Weak<VXCore::UI::UIAnimator> m_animator;

    // Sets the bomb off unless it has gone off already or is defused.
    void Explode();
    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override;
    void OnHit(FluidReport& report);

    bool HasExploded() const
    {
        return m_exploded;
    }
    bool IsDefused() const
    {
        return m_drowned;
    }
    bool FuseLit() const
    {
        return static_cast<bool>(m_delayedExplodeCoroutine);
    }
    const platform::Vector3& VelocitySave() const
    {
        return m_velocitySave;
    }

  protected:
    void Awake() override;
    void FixedUpdate() override; // records the velocity before the step changes it
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Routine DelayedExplodeCoroutine();
    platform::Routine DrowningCoroutine();
    void DestroyBomb();
    // The friendly character touched: it dies of the bomb.
    void BlowUp(platform::Node& touched);

    platform::Weak<platform::Rigidbody> m_rigid;
    platform::Weak<platform::Collider> m_collider;
    platform::LayerMask m_bombLayer;
    float m_drowningTimer = 0.0f;
    bool m_drowning = false;
    bool m_exploded = false;
    bool m_drowned = false;
    platform::RoutineHandle m_delayedExplodeCoroutine; // never cleared once the fuse is lit
    platform::Vector3 m_velocitySave{0.0f};
};
