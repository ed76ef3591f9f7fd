#include "FluidParticleCollisionEvents.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"

void FluidParticleCollisionEvents::Awake()
{
    WaterCollisionTrigger::Awake();
    m_emitter = GetComponent<platform::FluidEmitter>();
}

void FluidParticleCollisionEvents::OnHit(platform::FluidSolver& solver, const platform::FluidContactReport& contacts)
{
    // The whole report, never stopping early: every such contact is one line.
    for (int i = 0; i < contacts.Count(); ++i)
    {
        platform::Collider* collider = TouchedCollider(contacts, i);
        if (!collider)
            continue;
        if (solver.GetParticleTag(contacts.Particle(i)) == "Water" && collider->GetNode().CompareTag("Lava"))
            platform::Log::Info("Water and lava");
    }
}

PLATFORM_COMPONENT(FluidParticleCollisionEvents, inherits<WaterCollisionTrigger>());
