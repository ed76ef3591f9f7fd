#pragma once

#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

#include <vector>

// Switches a character between its animation and its limb bodies, and back to the pose it had when the level
// started. A living character lets the fluid flow round it (its colliders are moved by code, and would shove the
// fluid ahead of it up to its head); its ragdoll is pushed about by the fluid like any body.
class RagdollController final : public platform::Component
{
  public:
    std::vector<platform::Weak<platform::Rigidbody>> m_rigidbodies; // limbs, kinematic while animated
    platform::Weak<platform::Animator> m_animator;                  // may be absent

    // Animation off, limbs simulated.
    void EnableRagdoll();
    // Animation on, limbs kinematic.
    void DisableRagdoll();
    // Back to animation, every limb at the pose recorded before the first frame.
    void ResetRagdoll();
    // Ragdoll on, and every limb's velocity changed by exactly `force`, whatever its mass.
    void EnableAndAddForce(const platform::Vector3& force);

    const std::vector<platform::Vector3>& PositionsList() const
    {
        return m_positionsList;
    }
    const std::vector<platform::Vector3>& RotationsList() const
    {
        return m_rotationsList;
    }

  protected:
    void Awake() override; // the animated character nudges the fluid aside
    void Start() override; // records the limbs' world pose

  private:
    // Whether the colliders of the limbs (and everything under them) only nudge the fluid, as animated limbs must:
    // a hard push from them would fling it.
    void SetLimbsPushFluidSoftly(bool soft);

    std::vector<platform::Vector3> m_positionsList;
    std::vector<platform::Vector3> m_rotationsList; // world Euler angles, degrees
};
