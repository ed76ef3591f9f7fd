#pragma once

#include "FluidContact.h"
#include "FluidMaterialSettings.h"
#include "FluidSimulation.h"

#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform
{
class Collider;
class FluidEmitter;

// The scene's fluid: owns the simulation and its materials, knows its emitters and tells listeners about every
// step's contacts. Stepped by a FluidFixedUpdater, so disabling that stops the flow.
class FluidSolver final : public Component
{
  public:
    using ContactReport = std::vector<FluidContact>;
    using ContactListener = Callback<FluidSolver&, const ContactReport&>;

    // The kinds of fluid the scene has, each poured by the emitters on nodes carrying its tag.
    std::vector<FluidMaterialSettings> m_materials;

    // Adds a kind of fluid from code, before or after the solver wakes; returns its index in m_materials.
    int AddMaterial(const FluidMaterialSettings& material);

    FluidSolver();
    ~FluidSolver() override;

    // The first solver on an active node in the loaded scenes.
    static FluidSolver* Find();

    void AddContactListener(const ContactListener& listener)
    {
        m_listeners.Subscribe(listener);
    }
    void RemoveContactListener(const ContactListener& listener)
    {
        m_listeners.Unsubscribe(listener);
    }
    // Listens to the reports for as long as the connection lives.
    [[nodiscard]] Connection ConnectContactListener(const ContactListener& listener)
    {
        return m_listeners.Connect(listener);
    }

    // One simulation step against the physics world, then the report goes to every listener.
    void Step(float dt);
    const ContactReport& Contacts() const
    {
        return m_simulation->GetContacts();
    }
    // The indices of the last report's contacts that name `colliderId`, in report order. Built on the first call
    // after a step, so that many listeners (every rock is one) each find their own contacts without scanning the
    // whole report.
    std::span<const int> ContactsOf(int colliderId) const;

    Collider* ResolveCollider(int colliderId) const;
    FluidEmitter* EmitterOf(int particle) const;
    // The index in m_materials of the material a particle counts as now: the one its emitter node's tag names, so
    // a re-tagged emitter changes what its particles count as; -1 when none does.
    int MaterialOf(int particle) const;
    // The index in m_materials of the material with this tag; -1 when there is none.
    int MaterialIndex(const std::string& tag) const;
    Vector3 ParticlePosition(int particle) const;
    void KillParticle(int particle)
    {
        m_simulation->KillParticle(particle);
    }

    // The area the fluid may fill (a level's, say): particles leaving it drain away. Returns a ticket; clearing
    // with it restores the world box unless someone set the bounds since.
    int SetBounds(Vector2 lower, Vector2 upper);
    void ClearBounds(int ticket);

    FluidSimulation& Simulation()
    {
        return *m_simulation;
    }
    const FluidSimulation& Simulation() const
    {
        return *m_simulation;
    }
    // The settings of the simulation material particles were made with (what they look like); null when none.
    const FluidMaterialSettings* SettingsOfSimulationMaterial(int simulationMaterial) const;

    // Emitters join with the material their node's tag names and get their id in the simulation; -1 when no
    // material has that tag.
    int RegisterEmitter(FluidEmitter& emitter);
    void UnregisterEmitter(int emitterId);

  protected:
    void Awake() override;

  private:
    void AddToSimulation(size_t index);

    std::unique_ptr<FluidSimulation> m_simulation;
    bool m_awake = false;
    std::vector<int> m_simulationMaterials;          // the simulation's material for each of m_materials
    std::vector<int> m_settingsBySimulationMaterial; // and back: the index in m_materials, -1 for none
    int m_boundsTicket = 0;
    std::vector<Weak<FluidEmitter>> m_emitters; // by simulation emitter id
    Delegate<FluidSolver&, const ContactReport&> m_listeners;
    // The report by collider: ids sorted, with each contact's index beside it; stale after each step.
    mutable std::vector<int> m_indexIds;
    mutable std::vector<int> m_indexContacts;
    mutable std::vector<std::pair<int, int>> m_indexScratch;
    mutable bool m_indexBuilt = false;
};
} // namespace platform
