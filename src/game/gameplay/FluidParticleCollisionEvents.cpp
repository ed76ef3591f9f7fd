/*
 * Walks each contact report and logs water touching lava-tagged colliders, without altering the
 * particles.
 */
#include "FluidParticleCollisionEvents.h"

#include "SolverFluidReport.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

void FluidParticleCollisionEvents::Awake()
{
    // This override replaces the base version, so the base set-up has to be called explicitly.
    WaterCollisionTrigger::Awake();
    m_emitter = GetComponent<platform::FluidEmitter>();
}

void FluidParticleCollisionEvents::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    const SolverFluidReport report(solver, contacts);
    for (int i = 0; i < report.Count(); ++i)
    {
        // Null for a contact at 0.001 or farther or for a vanished collider, hence the null test
        // before GetNode is used.
        platform::Collider* collider = report.TouchedCollider(i);
        if (collider && report.KindOf(report.Particle(i)) == FluidKind::WATER &&
            collider->GetNode().CompareTag(LAVA_TAG))
            platform::Log::Info("Water and lava");
    }
}

PLATFORM_COMPONENT(FluidParticleCollisionEvents);
