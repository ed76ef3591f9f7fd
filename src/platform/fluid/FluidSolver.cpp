#include "FluidSolver.h"

#include "Box2DFluidCoupling.h"
#include "FluidEmitter.h"
#include "FluidForceZone.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <box2d/box2d.h>

namespace platform
{

namespace
{

// A component whose node, or an ancestor's, is marked for destruction at the end of the frame.
bool IsGoingAway(const Component& component)
{
    if (component.IsMarkedForDestroy())
    {
        return true;
    }
    for (const Node* n = &component.GetNode(); n != nullptr; n = n->Parent())
    {
        if (n->IsMarkedForDestroy())
        {
            return true;
        }
    }
    return false;
}

const std::string& EmptyTag()
{
    static const std::string empty;
    return empty;
}

} // namespace

FluidSolver::FluidSolver() = default;

FluidSolver::~FluidSolver() = default;

void FluidSolver::Awake()
{
    EnsureSimulation();
}

void FluidSolver::OnDestroy()
{
    m_listeners.clear();
    m_zones.clear();
    m_zoneForces.clear();
}

void FluidSolver::EnsureSimulation()
{
    if (m_simulation)
    {
        return;
    }
    FluidSettings settings;
    settings.particleRadius = m_particleRadius > 0.0f ? m_particleRadius : settings.particleRadius;
    settings.particleSpacing = m_particleSpacing > 0.0f ? m_particleSpacing : settings.particleSpacing;
    settings.contactRange = std::max(0.0f, m_contactRange);
    settings.maxParticles = std::max(0, m_maxParticles);
    const Vector2 gravity = ProjectSettings::Get().gravity;
    settings.gravity = glm::vec2(gravity.x, gravity.y);
    m_simulation = std::make_unique<FluidSimulation>(settings);
    m_kinds = m_materials ? m_materials.get() : &FluidMaterials::Defaults();
    for (const FluidKindSettings& kind : m_kinds->m_kinds)
    {
        m_simulation->AddMaterial(kind.ToMaterial());
    }
}

FluidSimulation& FluidSolver::Simulation()
{
    EnsureSimulation();
    return *m_simulation;
}

const FluidSimulation& FluidSolver::Simulation() const
{
    const_cast<FluidSolver*>(this)->EnsureSimulation();
    return *m_simulation;
}

void FluidSolver::AddContactListener(const FluidContactListener& listener, Component* owner)
{
    auto entry = std::make_unique<Listener>();
    entry->callback = listener;
    entry->owner = Weak<Component>(owner);
    entry->hasOwner = owner != nullptr;
    m_listeners.push_back(std::move(entry));
}

void FluidSolver::RemoveContactListener(const FluidContactListener& listener)
{
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
    {
        Listener& entry = **it;
        if (!entry.removed && entry.callback == listener)
        {
            entry.removed = true;
            m_listenersRemoved = true;
            break;
        }
    }
    if (m_dispatching == 0 && m_listenersRemoved)
    {
        std::erase_if(m_listeners, [](const std::unique_ptr<Listener>& l) { return l->removed; });
        m_listenersRemoved = false;
    }
}

int FluidSolver::ContactListenerCount() const
{
    return static_cast<int>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                          [](const std::unique_ptr<Listener>& l) { return !l->removed; }));
}

void FluidSolver::Step(float dt)
{
    EnsureSimulation();
    // 1. Force zones where their nodes are now.
    UpdateForces();
    // 2. The step against the physics world as the scene has it now; without one, against nothing.
    PhysicsWorld* physics = PhysicsWorld::TryGet();
    if (physics != nullptr && physics->World() != nullptr)
    {
        physics->Sync();
        m_simulation->Step(dt, physics->World());
    }
    else
    {
        m_simulation->Step(dt, nullptr);
    }
    // 3. The listeners hear the step's contacts.
    Dispatch();
}

void FluidSolver::UpdateForces()
{
    for (std::size_t z = 0; z < m_zones.size(); ++z)
    {
        FluidRadialForce* force = m_simulation->GetForce(m_zoneForces[z]);
        FluidForceZone* zone = m_zones[z].Get();
        if (force == nullptr)
        {
            continue;
        }
        if (zone == nullptr)
        {
            force->enabled = false;
            continue;
        }
        const Vector3 centre = zone->GetNode().Position();
        force->centre = glm::vec2(centre.x, centre.y);
        force->radius = zone->m_radius;
        force->strength = zone->m_intensity;
        force->falloff = zone->m_falloff;
        force->enabled = zone->IsActiveAndEnabled();
    }
}

void FluidSolver::Dispatch()
{
    if (m_listeners.empty())
    {
        return;
    }
    // Listeners may destroy nodes, their own included; their memory stays until the dispatch is over.
    Engine::BusyScope busy;
    const FluidContactReport report(m_simulation->GetContacts());
    ++m_dispatching;
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Listener& entry = *m_listeners[i];
        if (entry.removed)
        {
            continue;
        }
        if (entry.hasOwner)
        {
            const Component* owner = entry.owner.Get();
            if (owner == nullptr || IsGoingAway(*owner))
            {
                continue;
            }
        }
        entry.callback(*this, report);
    }
    --m_dispatching;
    if (m_dispatching == 0 && m_listenersRemoved)
    {
        std::erase_if(m_listeners, [](const std::unique_ptr<Listener>& l) { return l->removed; });
        m_listenersRemoved = false;
    }
}

const std::vector<FluidContact>& FluidSolver::GetContacts() const
{
    return Simulation().GetContacts();
}

FluidContactReport FluidSolver::GetContactReport() const
{
    return FluidContactReport(Simulation().GetContacts());
}

Collider* FluidSolver::GetCollider(int colliderId)
{
    return ColliderRegistry::Find(colliderId);
}

int FluidSolver::GetParticleCount() const
{
    return Simulation().GetParticleCount();
}

bool FluidSolver::IsParticle(int particle) const
{
    return Simulation().IsParticle(particle);
}

FluidEmitter* FluidSolver::GetParticleEmitter(int particle) const
{
    const int id = Simulation().GetParticleEmitter(particle);
    if (id < 0 || id >= static_cast<int>(m_emitters.size()))
    {
        return nullptr;
    }
    return m_emitters[id].Get();
}

const std::string& FluidSolver::GetParticleTag(int particle) const
{
    const FluidEmitter* emitter = GetParticleEmitter(particle);
    return emitter != nullptr ? emitter->GetNode().tag : EmptyTag();
}

Vector3 FluidSolver::GetParticlePosition(int particle) const
{
    const glm::vec2 p = Simulation().GetParticlePosition(particle);
    const FluidEmitter* emitter = GetParticleEmitter(particle);
    const float z = emitter != nullptr ? emitter->GetNode().Position().z : GetNode().Position().z;
    return Vector3(p.x, p.y, z);
}

Vector3 FluidSolver::GetParticleVelocity(int particle) const
{
    const glm::vec2 v = Simulation().GetParticleVelocity(particle);
    return Vector3(v.x, v.y, 0.0f);
}

void FluidSolver::KillParticle(int particle)
{
    Simulation().KillParticle(particle);
}

int FluidSolver::GetKindCount() const
{
    Simulation();
    return static_cast<int>(m_kinds->m_kinds.size());
}

const FluidKindSettings& FluidSolver::GetKind(int kind) const
{
    Simulation();
    const std::vector<FluidKindSettings>& kinds = m_kinds->m_kinds;
    return kinds[static_cast<std::size_t>(std::clamp(kind, 0, static_cast<int>(kinds.size()) - 1))];
}

int FluidSolver::GetParticleKind(int particle) const
{
    return Simulation().GetParticleMaterial(particle);
}

int FluidSolver::KindForTag(const std::string& tag) const
{
    Simulation();
    const std::vector<FluidKindSettings>& kinds = m_kinds->m_kinds;
    for (std::size_t k = 0; k < kinds.size(); ++k)
    {
        if (kinds[k].m_tag == tag)
        {
            return static_cast<int>(k);
        }
    }
    return 0;
}

int FluidSolver::RegisterEmitter(FluidEmitter& emitter, int kind)
{
    const int id = Simulation().CreateEmitter(kind);
    if (id < 0)
    {
        return -1;
    }
    if (id >= static_cast<int>(m_emitters.size()))
    {
        m_emitters.resize(static_cast<std::size_t>(id) + 1);
    }
    m_emitters[id] = Weak<FluidEmitter>(&emitter);
    return id;
}

void FluidSolver::UnregisterEmitter(FluidEmitter& emitter, int id)
{
    if (id >= 0 && id < static_cast<int>(m_emitters.size()) && m_emitters[id].Get() == &emitter)
    {
        Simulation().DestroyEmitter(id);
        m_emitters[id].Reset();
    }
}

void FluidSolver::RegisterForceZone(FluidForceZone& zone)
{
    for (const Weak<FluidForceZone>& known : m_zones)
    {
        if (known.Get() == &zone)
        {
            return;
        }
    }
    m_zones.emplace_back(&zone);
    m_zoneForces.push_back(Simulation().CreateForce());
}

void FluidSolver::UnregisterForceZone(FluidForceZone& zone)
{
    for (std::size_t z = 0; z < m_zones.size(); ++z)
    {
        if (m_zones[z].Get() == &zone)
        {
            Simulation().DestroyForce(m_zoneForces[z]);
            m_zones.erase(m_zones.begin() + static_cast<std::ptrdiff_t>(z));
            m_zoneForces.erase(m_zoneForces.begin() + static_cast<std::ptrdiff_t>(z));
            return;
        }
    }
}

FluidSolver* FluidSolver::FindFor(const Component& user)
{
    if (FluidSolver* own = user.GetComponentInParent<FluidSolver>(true))
    {
        return own;
    }
    return FindFirstObjectOfType<FluidSolver>();
}

PLATFORM_COMPONENT(FluidSolver, field("m_materials", &FluidSolver::m_materials),
                   field("m_particleRadius", &FluidSolver::m_particleRadius),
                   field("m_particleSpacing", &FluidSolver::m_particleSpacing),
                   field("m_contactRange", &FluidSolver::m_contactRange),
                   field("m_maxParticles", &FluidSolver::m_maxParticles));

} // namespace platform
