#pragma once

#include "FluidContactReport.h"
#include "FluidMaterials.h"
#include "FluidSimulation.h"

#include "platform/data/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
class Collider;
class FluidEmitter;
class FluidForceZone;

using FluidContactListener = Callback<class FluidSolver&, const FluidContactReport&>;

// The scene's particle fluid: emitters add particles to it, a fixed-step updater steps it against the physics
// world's colliders, and after every step its listeners receive the step's contact report.
//
// Particle indices are solver-wide and valid from the end of one step to the start of the next (the report, the
// positions and the emitters all use them); a step reorders particles and drops those whose life ended.
class FluidSolver final : public Component
{
  public:
    // Kinds of fluid by emitter tag; none: FluidMaterials::Defaults().
    AssetRef<FluidMaterials> m_materials;
    // Collision radius of a particle and rest distance between particles, in world units.
    float m_particleRadius = 0.05f;
    float m_particleSpacing = 0.075f;
    // Surface gap up to which a particle and a collider are reported.
    float m_contactRange = 0.025f;
    int m_maxParticles = 65536;

    FluidSolver();
    ~FluidSolver() override;

    // Called after every step with this solver and the step's report, in the order added. A listener added during
    // the calls is called from the next step on; one removed, or whose owner is being destroyed, is not called
    // again, even later in the same round.
    void AddContactListener(const FluidContactListener& listener, Component* owner = nullptr);
    // Removes the last listener equal to this one; nothing when there is none.
    void RemoveContactListener(const FluidContactListener& listener);
    int ContactListenerCount() const;

    // One step of dt seconds: the physics world's colliders are read, the fluid moves, dynamic bodies take its
    // push, and the listeners hear the contacts.
    void Step(float dt);

    // The last step's contacts.
    const std::vector<FluidContact>& GetContacts() const;
    FluidContactReport GetContactReport() const;
    // The live collider with this id, or nullptr.
    static Collider* GetCollider(int colliderId);

    int GetParticleCount() const;
    bool IsParticle(int particle) const;
    // The emitter that owns the particle; nullptr for an index that is not a particle or an emitter gone.
    FluidEmitter* GetParticleEmitter(int particle) const;
    // The tag of the particle's emitter's node ("Water", "Lava"); empty when there is none.
    const std::string& GetParticleTag(int particle) const;
    // World position; z is the emitter node's depth.
    Vector3 GetParticlePosition(int particle) const;
    Vector3 GetParticleVelocity(int particle) const;
    // Ends the particle's life: its emitter removes it at the start of the next step.
    void KillParticle(int particle);

    // Kinds, in the order of the materials asset; a particle's kind is its material index.
    int GetKindCount() const;
    const FluidKindSettings& GetKind(int kind) const;
    int GetParticleKind(int particle) const;
    // The kind an emitter with this tag makes.
    int KindForTag(const std::string& tag) const;

    FluidSimulation& Simulation();
    const FluidSimulation& Simulation() const;

    // For emitters and force zones.
    int RegisterEmitter(FluidEmitter& emitter, int kind);
    void UnregisterEmitter(FluidEmitter& emitter, int id);
    void RegisterForceZone(FluidForceZone& zone);
    void UnregisterForceZone(FluidForceZone& zone);

    // The solver an emitter, zone or renderer uses when none is set: on its node or an ancestor, else the first
    // one on an active node in the loaded scenes.
    static FluidSolver* FindFor(const Component& user);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct Listener
    {
        FluidContactListener callback;
        Weak<Component> owner;
        bool hasOwner = false;
        bool removed = false;
    };

    void EnsureSimulation();
    void UpdateForces();
    void Dispatch();

    std::unique_ptr<FluidSimulation> m_simulation;
    const FluidMaterials* m_kinds = nullptr;
    std::vector<Weak<FluidEmitter>> m_emitters;
    std::vector<Weak<FluidForceZone>> m_zones;
    std::vector<int> m_zoneForces;
    // Pointers, so that a listener added while the list is being called leaves the others where they are.
    std::vector<std::unique_ptr<Listener>> m_listeners;
    int m_dispatching = 0;
    bool m_listenersRemoved = false;
};

} // namespace platform
