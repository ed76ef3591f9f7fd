#pragma once

#include "Box2DFluidCoupling.h"
#include "FluidColliderSet.h"
#include "FluidContact.h"
#include "FluidGridSolids.h"
#include "FluidMaterial.h"
#include "FluidNeighbourGrid.h"
#include "FluidPacking.h"
#include "FluidParticles.h"
#include "FluidPressureGrid.h"
#include "FluidPressureSolver.h"
#include "FluidRadialForce.h"
#include "FluidSeparation.h"
#include "FluidSettings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <vector>

class b2World;

namespace platform
{

// Figures of the last step, for tuning and benchmarks.
struct FluidStepStats
{
    // Conjugate-gradient iterations of the pressure solve and the divergence (1/s) they left.
    int pressureIterations = 0;
    float pressureResidual = 0.0f;
    int fluidCells = 0;
    // Pairs the separation found crowded, and their mean overlap per particle (units).
    int crowdedPairs = 0;
    float meanOverlap = 0.0f;
    int contactCandidates = 0;
};

// Nearly incompressible particle fluid in the x-y plane, coupled to rigid bodies.
//
// Particles belong to emitters, each emitter to a material. A step carries the particles' velocities to a staggered
// grid, makes them divergence-free there with a pressure solve that sees every solid collider (deep fluid holds its
// weight in one step), and takes the change back to the particles. The particles then move, a short Gauss-Seidel
// pass over neighbours found on a uniform grid keeps them evenly spaced, and contacts keep them out of colliders,
// thin ones included. Dynamic bodies take the pressure on their faces and the particles' impacts. After the step the
// contacts with every collider, sensors included, are listed.
// Runs are deterministic: the same calls in the same order give the same particles and reports, bit for bit.
//
// Particle indices are solver-wide and stay valid from the end of one step to the start of the next; a step
// reorders particles and drops the dead ones.
class FluidSimulation
{
  public:
    explicit FluidSimulation(const FluidSettings& settings = {});

    const FluidSettings& Settings() const
    {
        return m_settings;
    }

    int AddMaterial(const FluidMaterial& material);
    int GetMaterialCount() const
    {
        return static_cast<int>(m_materials.size());
    }
    // A default material for an index that does not exist.
    const FluidMaterial& GetMaterial(int material) const;
    // Also updates the mass of the material's existing particles.
    void SetMaterial(int material, const FluidMaterial& value);

    // Returns the new emitter's id, or -1 when the material does not exist.
    int CreateEmitter(int material);
    // Ends the life of all the emitter's particles; the id may be reused once they are gone.
    void DestroyEmitter(int emitter);
    bool IsEmitter(int emitter) const;
    int GetEmitterMaterial(int emitter) const;
    // Particles the emitter owns, dying ones included until the step that removes them.
    int GetEmitterParticleCount(int emitter) const;

    // Returns the particle's index, or -1 when the emitter does not exist or the solver is full.
    int AddParticle(int emitter, glm::vec2 position, glm::vec2 velocity = {});
    // Fill a box (centre, half extents, rotation in radians) or an ellipse (centre, radii, rotation) on a lattice at
    // rest spacing aligned with the shape; return how many particles were added. Each particle stands for
    // spacing^2 of area, so the count matches the shape's area.
    int FillBox(int emitter, glm::vec2 centre, glm::vec2 halfExtents, float angle, glm::vec2 velocity = {});
    int FillEllipse(int emitter, glm::vec2 centre, glm::vec2 radii, float angle, glm::vec2 velocity = {});

    int GetParticleCount() const
    {
        return m_particles.Count();
    }
    bool IsParticle(int particle) const
    {
        return particle >= 0 && particle < m_particles.Count();
    }
    // Zero for an index that is not a particle.
    glm::vec2 GetParticlePosition(int particle) const;
    glm::vec2 GetParticleVelocity(int particle) const;
    // -1 for an index that is not a particle.
    int GetParticleEmitter(int particle) const;
    int GetParticleMaterial(int particle) const;
    // The particle is removed by its emitter at the start of the next step; until then it can still be read.
    void KillParticle(int particle);
    bool IsParticleDying(int particle) const;

    // Arrays for drawing, one entry per particle.
    std::span<const float> GetPositionsX() const
    {
        return m_particles.m_positionX;
    }
    std::span<const float> GetPositionsY() const
    {
        return m_particles.m_positionY;
    }
    std::span<const std::int32_t> GetMaterials() const
    {
        return m_particles.m_material;
    }
    std::span<const std::uint8_t> GetDying() const
    {
        return m_particles.m_dying;
    }

    // Particles that leave the box are removed at the start of the next step, as a drain would take them, so the
    // pressure grid, which covers the particles, never reaches past it. The settings' world box until set.
    void SetBounds(glm::vec2 lower, glm::vec2 upper);
    void ResetBounds();
    glm::vec2 GetBoundsLower() const
    {
        return m_boundsLower;
    }
    glm::vec2 GetBoundsUpper() const
    {
        return m_boundsUpper;
    }

    int CreateForce(const FluidRadialForce& force = {});
    void DestroyForce(int force);
    // Null when the id is not a force; valid until the next CreateForce.
    FluidRadialForce* GetForce(int force);

    // Advances the fluid by dt seconds against the world's fixtures, with the world's gravity, and pushes its
    // dynamic bodies. A null world steps the fluid alone under the settings' gravity.
    void Step(float dt, b2World* world);
    // The same against colliders gathered by the caller; their bodies' working velocities receive the pushes.
    void Step(float dt, FluidColliderSet& colliders, glm::vec2 gravity);

    // The last step's contact report: by particle ascending, then in collider order, one entry per collider id.
    const std::vector<FluidContact>& GetContacts() const
    {
        return m_report;
    }
    const FluidStepStats& GetStats() const
    {
        return m_stats;
    }
    // Bytes held by the solver's arrays.
    std::size_t MemoryBytes() const;
    // The last step's pressure grid, for debug drawing and tests.
    const FluidPressureGrid& PressureGrid() const
    {
        return m_pressureGrid;
    }

  private:
    struct Emitter
    {
        int material = 0;
        int particles = 0;
        bool alive = false;
    };

    struct ForceSlot
    {
        FluidRadialForce force;
        bool used = false;
    };

    // A particle near a collider. The collider's surface is taken as the plane through the point nearest to the
    // particle where the step began, moving with the collider's body.
    struct ContactPoint
    {
        int particle;
        int collider;
        int body;
        bool solid;
        // Solid and soft: see FluidSurface::soft.
        bool soft;
        // Surface gap where the particle started.
        float startGap;
        // Surface gap at the predicted position, the body held still.
        float gap;
        float normalX;
        float normalY;
        // From the body's centre to the nearest point on the collider.
        float armX;
        float armY;
        // The body's inverse mass along the normal and along the tangent at that point.
        float bodyNormalInvMass;
        float bodyTangentInvMass;
        float friction;
        // Corrections accumulated this step, in mass times length.
        float normalImpulse;
        float tangentImpulse;
    };

    float ParticleInvMass(int material) const;
    void RetireParticles();
    void ApplyForces(float dt, glm::vec2 gravity);
    void ProjectOnGrid(float dt, FluidColliderSet& colliders, glm::vec2 gravity);
    void SortByCell(float dt);
    void FindContacts(float dt, const FluidColliderSet& colliders);
    void Relax(float dt, const FluidColliderSet& colliders);
    void SolveContact(ContactPoint& contact, float dt, const FluidColliderSet& colliders);
    // Gap of the contact now, the particle displaced by (dx, dy) from its predicted position.
    float ContactGap(const ContactPoint& contact, const FluidBody& body, float dx, float dy, float dt) const;
    void FinishMotion(float dt, FluidColliderSet& colliders);
    // Per particle a soft collider holds, the most speed it may leave the step with; infinite for the others.
    bool FindSoftPushCaps(float dt, const FluidColliderSet& colliders);
    // Particles a soft collider overtook leave it by its trailing side.
    void SlipRoundSoftColliders(float dt, const FluidColliderSet& colliders);
    void CapSoftPushes();
    // Velocity of the collider's surface at the contact; a soft one's along the normal held to its shoving speed.
    static glm::vec2 SurfaceVelocity(const ContactPoint& contact, const FluidBody& body);
    void ApplyWallDrag(float dt, FluidColliderSet& colliders);
    void BuildReport(float dt, const FluidColliderSet& colliders);

    FluidSettings m_settings;
    FluidPacking m_packing;
    glm::vec2 m_boundsLower;
    glm::vec2 m_boundsUpper;
    std::vector<FluidMaterial> m_materials;
    std::vector<Emitter> m_emitters;
    std::vector<int> m_freeEmitters;
    std::vector<ForceSlot> m_forces;

    FluidParticles m_particles;
    FluidPressureGrid m_pressureGrid;
    FluidGridSolids m_solids;
    FluidPressureSolver m_pressureSolver;
    FluidNeighbourGrid m_grid;
    FluidColliderSet m_worldColliders;
    Box2DFluidCoupling m_coupling;

    // Per particle, for one step: mass, predicted position, correction from it, move allowed.
    std::vector<float> m_mass;
    std::vector<float> m_predictedX;
    std::vector<float> m_predictedY;
    std::vector<float> m_moveX;
    std::vector<float> m_moveY;
    std::vector<float> m_allowance;
    std::vector<float> m_softPushCap;
    std::vector<float> m_viscosityShare;
    std::vector<float> m_liveliness;
    // Where each particle splatted on the pressure grid, to read its new velocity back from the same faces.
    std::vector<FluidPressureGrid::ParticleStencils> m_stencils;
    std::vector<float> m_wallDragShare;
    std::vector<ContactPoint> m_contacts;
    std::vector<ContactPoint> m_contactScratch;
    std::vector<int> m_contactStart;
    std::vector<FluidContact> m_report;
    FluidStepStats m_stats;
};

} // namespace platform
