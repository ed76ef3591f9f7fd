/*
 * Switches a character between animator and simulated limbs by changing the animator, the limbs'
 * kinematic flags and their colliders' fluid flags together. Start records each limb's world pose
 * under its index in the limb list, and a reset writes those poses back by the same index.
 */
#include "RagdollController.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

void RagdollController::Awake()
{
    // Covers colliders under no listed limb as well; the ragdoll switches never touch those, so
    // they go on letting fluid through.
    for (platform::Collider* collider : GetNode().GetComponentsInChildren<platform::Collider>(true))
        collider->m_fluidPassThrough = true;
    SetLimbsFluidHandling(true);
}

void RagdollController::SetLimbsFluidHandling(bool animated)
{
    const auto each = [](const std::vector<platform::Weak<platform::Rigidbody>>& limbs, auto&& set) {
        for (const auto& body : limbs)
            if (platform::Rigidbody* rb = body.Get())
                for (platform::Collider* collider : rb->GetNode().GetComponentsInChildren<platform::Collider>(true))
                    set(*collider);
    };
    // The general pass must come first: it clears the soft push on every limb, and would undo the
    // wading limbs' settings if it ran after them. For a ragdoll it is the only pass, leaving both
    // flags false.
    each(m_rigidbodies, [animated](platform::Collider& c) {
        c.m_fluidPassThrough = animated;
        c.m_fluidSoftPush = false;
    });
    if (animated)
        each(m_wadingLimbs, [](platform::Collider& c) {
            c.m_fluidPassThrough = false;
            c.m_fluidSoftPush = true;
        });
}

void RagdollController::Start()
{
    // A missing limb keeps its slot, so the lists stay in step with m_rigidbodies.
    for (const auto& body : m_rigidbodies)
    {
        platform::Rigidbody* rb = body.Get();
        m_positionsList.push_back(rb ? rb->GetNode().Position() : platform::Vector3(0.0f));
        m_rotationsList.push_back(rb ? rb->GetNode().EulerAngles() : platform::Vector3(0.0f));
    }
}

void RagdollController::EnableRagdoll()
{
    if (platform::Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
    for (const auto& body : m_rigidbodies)
        if (platform::Rigidbody* rb = body.Get())
            rb->SetIsKinematic(false);
    SetLimbsFluidHandling(false);
}

void RagdollController::DisableRagdoll()
{
    if (platform::Animator* animator = m_animator.Get())
        animator->SetEnabled(true);
    for (const auto& body : m_rigidbodies)
        if (platform::Rigidbody* rb = body.Get())
            rb->SetIsKinematic(true);
    SetLimbsFluidHandling(true);
}

void RagdollController::ResetRagdoll()
{
    // Limbs turn kinematic before their poses are written, so the simulation no longer drives
    // them.
    DisableRagdoll();
    // The second bound matters before Start has run: the pose list is still empty, so no limb is
    // moved.
    for (size_t i = 0; i < m_rigidbodies.size() && i < m_positionsList.size(); ++i)
    {
        if (platform::Rigidbody* rb = m_rigidbodies[i].Get())
        {
            rb->GetNode().SetPosition(m_positionsList[i]);
            rb->GetNode().SetEulerAngles(m_rotationsList[i]);
        }
    }
}

void RagdollController::EnableAndAddForce(const platform::Vector3& force)
{
    // Must precede the push, since kinematic bodies do not respond to forces. A force of (0, 3, 0)
    // then adds 3 to each limb's upward velocity, light or heavy.
    EnableRagdoll();
    for (const auto& body : m_rigidbodies)
        if (platform::Rigidbody* rb = body.Get())
            rb->AddForce(force, platform::ForceMode::VELOCITY_CHANGE);
}

PLATFORM_COMPONENT(RagdollController, FIELD(m_rigidbodies), FIELD(m_wadingLimbs), FIELD(m_animator));
