#pragma once

#include "FluidColliderSet.h"
#include "FluidContact.h"
#include "FluidForceZone.h"
#include "FluidKernel.h"
#include "FluidMaterial.h"
#include "FluidNeighbourGrid.h"
#include "FluidNeighbourList.h"
#include "FluidParticles.h"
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
    int iterations = 0;
    // Mean predicted over-density left by the last sweep.
    float meanCompression = 0.0f;
    int neighbourPairs = 0;
    int contactCandidates = 0;
};

// Incompressible particle fluid in the x-y plane, coupled to rigid bodies.
//
// Particles belong to emitters, each emitter to a material. A step keeps the fluid near its rest density with a
// pressure solve on velocities (warm-started from the last step, Gauss-Seidel over particles sorted by grid cell),
// collides particles with every solid collider and pushes dynamic bodies back, then lists the contacts of the step.
// Runs are deterministic: the same calls in the same order give the same particles and reports, bit for bit.
//
// Particle indices are solver-wide and stay valid from the end of one step to the start of the next; a step
// reorders particles and drops the dead ones.
class FluidSolver
{
public:
    explicit FluidSolver(const FluidSettings& settings = {});

    const FluidSettings& Settings() const
    {
        return m_settings;
    }

    int AddMaterial(const FluidMaterial& material);
    int GetMaterialCount() const
    {
        return static_cast<int>(m_materials.size());
    }
    const FluidMaterial& GetMaterial(int material) const;
    // Also updates the mass of the material's existing particles.
    void SetMaterial(int material, const FluidMaterial& value);

    // Returns the new emitter's id, or -1 when the material does not exist.
    int CreateEmitter(int material);
    // Ends the life of all the emitter's particles; the id may be reused once they are gone.
    void DestroyEmitter(int emitter);
    bool IsEmitter(int emitter) const;
    int GetEmitterMaterial(int emitter) const;
    int GetEmitterParticleCount(int emitter) const;

    // Returns the particle's index, or -1 when the emitter does not exist.
    int AddParticle(int emitter, glm::vec2 position, glm::vec2 velocity = {});
    // Fill a box (centre, half extents, rotation in radians) or a circle at rest spacing; return how many particles
    // were added. Each particle stands for spacing^2 of area, so the count matches the shape's area.
    int FillBox(int emitter, glm::vec2 centre, glm::vec2 halfExtents, float angle, glm::vec2 velocity = {});
    int FillCircle(int emitter, glm::vec2 centre, float radius, glm::vec2 velocity = {});

    int GetParticleCount() const
    {
        return m_particles.Count();
    }
    bool IsParticle(int particle) const
    {
        return particle >= 0 && particle < m_particles.Count();
    }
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

    int CreateForceZone(const FluidForceZone& zone = {});
    void DestroyForceZone(int zone);
    // Null when the id is not a force zone; valid until the zone is destroyed.
    FluidForceZone* GetForceZone(int zone);

    // Advances the fluid by dt seconds against the world's fixtures, with the world's gravity, and pushes its
    // dynamic bodies. A null world steps the fluid alone under the settings' gravity.
    void Step(float dt, b2World* world);
    // The same against colliders gathered by the caller; their bodies' working velocities receive the impulses.
    void Step(float dt, FluidColliderSet& colliders, glm::vec2 gravity);

    // The last step's contact report: per particle ascending, then in collider order.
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

private:
    struct Emitter
    {
        int material = 0;
        int particles = 0;
        bool alive = false;
    };

    struct ZoneSlot
    {
        FluidForceZone zone;
        bool used = false;
    };

    // A particle near a collider. Walls are taken as planes through the nearest point found at the start of the
    // step, moving with their body.
    struct ContactPoint
    {
        int particle;
        int collider;
        int body;
        bool solid;
        // Surface gap at the particle's start position.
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
        // Position corrections accumulated this step, in mass times length.
        float normalImpulse;
        float tangentImpulse;
    };

    void RetireParticles();
    void Predict(float dt, glm::vec2 gravity);
    void SortAndFindNeighbours(float dt);
    void FindContacts(float dt, const FluidColliderSet& colliders);
    void WarmStart(float dt, FluidColliderSet& colliders);
    void SolveDensity(float dt, FluidColliderSet& colliders);
    void SolveDensityConstraint(int i, float dt, FluidColliderSet& colliders);
    void SolveContact(ContactPoint& contact, float dt, FluidColliderSet& colliders);
    float WallGap(const ContactPoint& contact, const FluidBody& body, float dt) const;
    void UpdateVelocities(float dt);
    void ApplyViscosity(float dt);
    void BuildReport(float dt, const FluidColliderSet& colliders);

    FluidSettings m_settings;
    FluidKernel m_kernel;
    std::vector<FluidMaterial> m_materials;
    std::vector<Emitter> m_emitters;
    std::vector<int> m_freeEmitters;
    std::vector<ZoneSlot> m_zones;

    FluidParticles m_particles;
    FluidNeighbourGrid m_grid;
    FluidNeighbourList m_neighbours;
    FluidColliderSet m_worldColliders;

    std::vector<float> m_viscosityShare;
    std::vector<float> m_startX;
    std::vector<float> m_startY;
    std::vector<float> m_allowance;
    // Per-neighbour gradient scratch for one density constraint.
    std::vector<float> m_scratchGradX;
    std::vector<float> m_scratchGradY;
    std::vector<float> m_scratchWall;
    std::vector<ContactPoint> m_contacts;
    std::vector<ContactPoint> m_contactScratch;
    std::vector<int> m_contactStart;
    std::vector<FluidContact> m_report;
    FluidStepStats m_stats;
};

} // namespace platform
