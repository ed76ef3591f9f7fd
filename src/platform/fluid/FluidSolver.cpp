#include "FluidSolver.h"

#include "FluidEmitter.h"

#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace platform
{
FluidSolver::FluidSolver() : m_simulation(std::make_unique<FluidSimulation>())
{
}
FluidSolver::~FluidSolver() = default;

FluidSolver* FluidSolver::Find()
{
    return FindFirstObjectOfType<FluidSolver>();
}

void FluidSolver::Awake()
{
    // Materials are read once the data has set the fields.
    m_waterMaterial = m_simulation->AddMaterial(m_water.ToMaterial());
    m_lavaMaterial = m_simulation->AddMaterial(m_lava.ToMaterial());
}

void FluidSolver::Step(float dt)
{
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Sync();
    m_simulation->Step(dt, physics.World());
    m_listeners.Raise(*this, m_simulation->GetContacts());
}

int FluidSolver::SetBounds(Vector2 lower, Vector2 upper)
{
    m_simulation->SetBounds(lower, upper);
    return ++m_boundsTicket;
}

void FluidSolver::ClearBounds(int ticket)
{
    if (ticket == m_boundsTicket)
        m_simulation->ResetBounds();
}

Collider* FluidSolver::ResolveCollider(int colliderId) const
{
    return ColliderRegistry::Find(colliderId);
}

FluidEmitter* FluidSolver::EmitterOf(int particle) const
{
    const int id = m_simulation->GetParticleEmitter(particle);
    if (id < 0 || id >= static_cast<int>(m_emitters.size()))
        return nullptr;
    return m_emitters[static_cast<size_t>(id)].Get();
}

FluidKind FluidSolver::KindOf(int particle) const
{
    // The kind is the emitter node's tag now, so a re-tagged emitter changes what its particles count as.
    const FluidEmitter* emitter = EmitterOf(particle);
    return emitter ? emitter->Kind() : FluidKind::NONE;
}

Vector3 FluidSolver::ParticlePosition(int particle) const
{
    const glm::vec2 p = m_simulation->GetParticlePosition(particle);
    return {p.x, p.y, 0.0f};
}

const FluidMaterialSettings& FluidSolver::MaterialSettings(FluidKind kind) const
{
    return kind == FluidKind::LAVA ? m_lava : m_water;
}

int FluidSolver::RegisterEmitter(FluidEmitter& emitter, FluidKind kind)
{
    if (kind == FluidKind::NONE)
        return -1;
    const int id = m_simulation->CreateEmitter(kind == FluidKind::LAVA ? m_lavaMaterial : m_waterMaterial);
    if (id < 0)
        return -1;
    if (static_cast<size_t>(id) >= m_emitters.size())
        m_emitters.resize(static_cast<size_t>(id) + 1);
    m_emitters[static_cast<size_t>(id)] = &emitter;
    return id;
}

void FluidSolver::UnregisterEmitter(int emitterId)
{
    if (emitterId < 0 || !m_simulation->IsEmitter(emitterId))
        return;
    m_simulation->DestroyEmitter(emitterId);
    if (static_cast<size_t>(emitterId) < m_emitters.size())
        m_emitters[static_cast<size_t>(emitterId)].Reset();
}

PLATFORM_COMPONENT(FluidSolver, FIELD(m_water), FIELD(m_lava));
} // namespace platform
