#pragma once

#include "FluidContact.h"
#include "FluidMaterialSettings.h"
#include "FluidSimulation.h"

#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <memory>
#include <vector>

namespace platform
{
class Collider;
class FluidEmitter;

// The particle kinds of the game, from the tag of an emitter's node.
enum class FluidKind : int
{
    NONE = -1,
    WATER = 0,
    LAVA = 1
};

// The scene's fluid: owns the simulation, knows its emitters and tells listeners about every step's contacts.
// Stepped by a FluidFixedUpdater, so disabling that stops the flow.
class FluidSolver final : public Component
{
  public:
    using ContactReport = std::vector<FluidContact>;
    using ContactListener = Callback<FluidSolver&, const ContactReport&>;

    FluidMaterialSettings m_water;
    FluidMaterialSettings m_lava{2.5f, 12.0f, 0.6f, 2.0f, 0.3f, {1.0f, 0.42f, 0.08f, 1.0f}, true};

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

    Collider* ResolveCollider(int colliderId) const;
    FluidEmitter* EmitterOf(int particle) const;
    FluidKind KindOf(int particle) const;
    Vector3 ParticlePosition(int particle) const;
    void KillParticle(int particle)
    {
        m_simulation->KillParticle(particle);
    }

    FluidSimulation& Simulation()
    {
        return *m_simulation;
    }
    const FluidSimulation& Simulation() const
    {
        return *m_simulation;
    }
    const FluidMaterialSettings& MaterialSettings(FluidKind kind) const;

    // Emitters join with their kind and get their id in the simulation; -1 for a kind that is neither.
    int RegisterEmitter(FluidEmitter& emitter, FluidKind kind);
    void UnregisterEmitter(int emitterId);

  protected:
    void Awake() override;

  private:
    std::unique_ptr<FluidSimulation> m_simulation;
    int m_waterMaterial = -1;
    int m_lavaMaterial = -1;
    std::vector<Weak<FluidEmitter>> m_emitters; // by simulation emitter id
    Delegate<FluidSolver&, const ContactReport&> m_listeners;
};
PLATFORM_ENUM(FluidKind, {{"NONE", FluidKind::NONE}, {"WATER", FluidKind::WATER}, {"LAVA", FluidKind::LAVA}})
} // namespace platform
