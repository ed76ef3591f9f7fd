/*
 * Keeps two numberings in step, the places in m_materials and the simulation's own material
 * numbers, and turns each into the other. An emitter joins by its node's tag, gets an id from the
 * simulation and is held weakly under that id, so a particle leads back to its emitter. Step
 * advances the simulation, marks the contact index stale and calls the listeners. ContactsOf
 * rebuilds the index when it is next asked.
 */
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
    m_awake = true;
    // AddToSimulation appends one entry per call, so the size is both the progress and the next
    // index. Materials added from code before waking are picked up here too.
    while (m_simulationMaterials.size() < m_materials.size())
        AddToSimulation(m_simulationMaterials.size());
}

int FluidSolver::AddMaterial(const FluidMaterialSettings& material)
{
    m_materials.push_back(material);
    // Before Awake the material is only stored, and Awake's loop hands it over in the same order.
    if (m_awake)
        AddToSimulation(m_materials.size() - 1);
    return static_cast<int>(m_materials.size()) - 1;
}

void FluidSolver::AddToSimulation(size_t index)
{
    const int simulationMaterial = m_simulation->AddMaterial(m_materials[index].ToMaterial());
    m_simulationMaterials.push_back(simulationMaterial);
    // Simulation numbers need not follow m_materials. If the first one returned is 2, the table
    // grows to three entries, and 0 and 1 stay -1.
    if (static_cast<size_t>(simulationMaterial) >= m_settingsBySimulationMaterial.size())
        m_settingsBySimulationMaterial.resize(static_cast<size_t>(simulationMaterial) + 1, -1);
    m_settingsBySimulationMaterial[static_cast<size_t>(simulationMaterial)] = static_cast<int>(index);
}

void FluidSolver::Step(float dt)
{
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Sync();
    m_simulation->Step(dt, physics.World());
    // Cleared before the listeners run, so that one calling ContactsOf gets this step's contacts
    // and not the previous step's.
    m_indexBuilt = false;
    m_listeners.Raise(*this, m_simulation->GetContacts());
}

// The span points into m_indexContacts, so it holds only until the first call after a later step
// rebuilds the index.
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
    // With contacts 0, 1, 2 on colliders 4, 9, 4 the ids are {4, 4, 9} and the contacts {0, 2, 1}.
    // Asking for 4 gives {0, 2}, and an unknown id gives an empty span.
    const auto [first, last] = std::equal_range(m_indexIds.begin(), m_indexIds.end(), colliderId);
    const auto at = static_cast<size_t>(first - m_indexIds.begin());
    return {m_indexContacts.data() + at, static_cast<size_t>(last - first)};
}

int FluidSolver::SetBounds(Vector2 lower, Vector2 upper)
{
    m_simulation->SetBounds(lower, upper);
    return ++m_boundsTicket;
}

void FluidSolver::ClearBounds(int ticket)
{
    // If two callers set bounds and got tickets 1 and 2, clearing with 1 does nothing and clearing
    // with 2 resets them.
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
    // Null once the emitter has been unregistered, so callers must check.
    return m_emitters[static_cast<size_t>(id)].Get();
}

int FluidSolver::MaterialOf(int particle) const
{
    const FluidEmitter* emitter = EmitterOf(particle);
    return emitter ? MaterialIndex(emitter->GetNode().tag) : -1;
}

int FluidSolver::MaterialIndex(const std::string& tag) const
{
    // With duplicate tags the first material wins.
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (m_materials[i].tag == tag)
            return static_cast<int>(i);
    return -1;
}

Vector3 FluidSolver::ParticlePosition(int particle) const
{
    const glm::vec2 p = m_simulation->GetParticlePosition(particle);
    return {p.x, p.y, 0.0f};
}

const FluidMaterialSettings* FluidSolver::SettingsOfSimulationMaterial(int simulationMaterial) const
{
    if (simulationMaterial < 0 || static_cast<size_t>(simulationMaterial) >= m_settingsBySimulationMaterial.size())
        return nullptr;
    const int index = m_settingsBySimulationMaterial[static_cast<size_t>(simulationMaterial)];
    // Points into m_materials, so adding a material may leave it dangling.
    return index < 0 ? nullptr : &m_materials[static_cast<size_t>(index)];
}

int FluidSolver::RegisterEmitter(FluidEmitter& emitter)
{
    const int material = MaterialIndex(emitter.GetNode().tag);
    // The second test refuses a material that is listed but not yet given to the simulation, as
    // before Awake.
    if (material < 0 || static_cast<size_t>(material) >= m_simulationMaterials.size())
        return -1;
    const int id = m_simulation->CreateEmitter(m_simulationMaterials[static_cast<size_t>(material)]);
    if (id < 0)
        return -1;
    if (static_cast<size_t>(id) >= m_emitters.size())
        m_emitters.resize(static_cast<size_t>(id) + 1);
    m_emitters[static_cast<size_t>(id)] = &emitter;
    return id;
}

void FluidSolver::UnregisterEmitter(int emitterId)
{
    // An id of -1 from a failed registration, or one already destroyed, changes nothing.
    if (emitterId < 0 || !m_simulation->IsEmitter(emitterId))
        return;
    m_simulation->DestroyEmitter(emitterId);
    if (static_cast<size_t>(emitterId) < m_emitters.size())
        m_emitters[static_cast<size_t>(emitterId)].Reset();
}

PLATFORM_COMPONENT(FluidSolver, FIELD(m_materials));
} // namespace platform
