#pragma once

#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

#include <vector>

// Switches a character between its animation and its limb bodies, and back to the pose it had when the level
// started. A living character's wading limbs keep the fluid out and nudge it gently aside (they are moved by code,
// and pushing hard they would fling it up to the head); the rest of it lets the fluid flow round it, so that water
// landing on its shoulders runs off instead of lying within reach of its head. Its ragdoll is pushed about by the
// fluid like any body.
class RagdollController final : public platform::Component
{
  public:
    std::vector<platform::Weak<platform::Rigidbody>> m_rigidbodies; // limbs, kinematic while animated
    std::vector<platform::Weak<platform::Rigidbody>> m_wadingLimbs; // of those, the ones the fluid is kept out of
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
    void Awake() override; // the animated character's fluid handling
    void Start() override; // records the limbs' world pose

  private:
    // How the fluid meets the colliders of the limbs (and everything under them): animated, the wading limbs nudge
    // it and the others let it through; as a ragdoll, all of them are bodies to it.
    void SetLimbsFluidHandling(bool animated);

    std::vector<platform::Vector3> m_positionsList;
    std::vector<platform::Vector3> m_rotationsList; // world Euler angles, degrees
};
