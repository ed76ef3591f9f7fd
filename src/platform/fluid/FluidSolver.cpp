#include "FluidSolver.h"

#include "FluidEmitter.h"

#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <algorithm>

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
    m_indexBuilt = false;
    m_listeners.Raise(*this, m_simulation->GetContacts());
}

std::span<const int> FluidSolver::ContactsOf(int colliderId) const
{
    if (!m_indexBuilt)
    {
        const ContactReport& report = m_simulation->GetContacts();
        m_indexScratch.clear();
        for (int i = 0; i < static_cast<int>(report.size()); ++i)
            m_indexScratch.emplace_back(report[static_cast<size_t>(i)].colliderId, i);
        // By collider, and within one collider in report order.
        std::sort(m_indexScratch.begin(), m_indexScratch.end());
        m_indexIds.clear();
        m_indexContacts.clear();
        for (const auto& [id, contact] : m_indexScratch)
        {
            m_indexIds.push_back(id);
            m_indexContacts.push_back(contact);
        }
        m_indexBuilt = true;
    }
    const auto [first, last] = std::equal_range(m_indexIds.begin(), m_indexIds.end(), colliderId);
    const auto at = static_cast<size_t>(first - m_indexIds.begin());
    return {m_indexContacts.data() + at, static_cast<size_t>(last - first)};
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
