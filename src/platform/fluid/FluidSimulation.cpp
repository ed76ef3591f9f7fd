/*
 * Keeps the fluid's materials, emitters, particles, forces and bounds, and ties its step to a
 * Box2D world. A material has to exist before its emitter and an emitter before its particles,
 * since each is made from the id of the one before. A particle gets its material and inverse mass
 * from its emitter when it is added. Killing only sets a dying flag, so indices hold until a step
 * removes the particles. The step with a world gathers colliders, runs the fluid against them,
 * then hands the pushes back to the bodies.
 */
#include "FluidSimulation.h"

#include "Box2DFluidCoupling.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <glm/common.hpp>

#include <cmath>

namespace platform
{

// The packing is worked out from the spacing once, here, so code that changed the spacing later
// would have to rebuild it too.
FluidSimulation::FluidSimulation(const FluidSettings& settings)
    : m_settings(settings), m_packing(settings.particleSpacing), m_boundsLower(settings.worldLower),
      m_boundsUpper(settings.worldUpper)
{
}

void FluidSimulation::SetBounds(glm::vec2 lower, glm::vec2 upper)
{
    // Only a box inside the world box, with some room in it, is taken; anything else keeps the world box.
    lower = glm::max(lower, m_settings.worldLower);
    upper = glm::min(upper, m_settings.worldUpper);
    // A box that sticks out is cut to the world box: x from -2000 to 5 in a world starting at
    // -1000 becomes -1000 to 5. The test is negated so that a NaN corner, which fails the
    // comparison, also ends in the reset.
    if (!(lower.x < upper.x && lower.y < upper.y))
    {
        ResetBounds();
        return;
    }
    m_boundsLower = lower;
    m_boundsUpper = upper;
}

void FluidSimulation::ResetBounds()
{
    m_boundsLower = m_settings.worldLower;
    m_boundsUpper = m_settings.worldUpper;
}

float FluidSimulation::ParticleInvMass(int material) const
{
    const float spacing = m_settings.particleSpacing;
    // The floor keeps a zero or negative density from giving an infinite or negative inverse mass.
    // Density 1 at spacing 0.075 is a mass of 0.005625, so the result is about 178. The index is
    // not checked here; callers pass one they have checked.
    const float density = std::max(m_materials[material].density, 1e-3f);
    return 1.0f / (density * spacing * spacing);
}

int FluidSimulation::AddMaterial(const FluidMaterial& material)
{
    m_materials.push_back(material);
    return static_cast<int>(m_materials.size()) - 1;
}

const FluidMaterial& FluidSimulation::GetMaterial(int material) const
{
    // Static because a reference is returned. A reference into m_materials, in turn, holds only
    // until AddMaterial makes the vector grow.
    static const FluidMaterial fallback{};
    return material >= 0 && material < GetMaterialCount() ? m_materials[material] : fallback;
}

void FluidSimulation::SetMaterial(int material, const FluidMaterial& value)
{
    if (material < 0 || material >= GetMaterialCount())
    {
        return;
    }
    m_materials[material] = value;
    // Particles store their inverse mass, so the ones already made need the new value written to
    // them. Emitters hold only the material's index and need no change.
    const float invMass = ParticleInvMass(material);
    for (int i = 0; i < m_particles.Count(); ++i)
    {
        if (m_particles.m_material[i] == material)
        {
            m_particles.m_invMass[i] = invMass;
        }
    }
}

int FluidSimulation::CreateEmitter(int material)
{
    if (material < 0 || material >= GetMaterialCount())
    {
        return -1;
    }
    int id = 0;
    if (!m_freeEmitters.empty())
    {
        // Lowest free id first, so that ids do not depend on the order emitters were freed in.
        const auto lowest = std::min_element(m_freeEmitters.begin(), m_freeEmitters.end());
        id = *lowest;
        m_freeEmitters.erase(lowest);
    }
    else
    {
        id = static_cast<int>(m_emitters.size());
        m_emitters.emplace_back();
    }
    // Overwrites the whole slot, so a reused id starts with a particle count of zero and its new
    // material.
    m_emitters[id] = Emitter{material, 0, true};
    return id;
}

void FluidSimulation::DestroyEmitter(int emitter)
{
    if (!IsEmitter(emitter))
    {
        return;
    }
    // From here on IsEmitter is false for this id, so a second call returns early and cannot put
    // the id on the free list twice.
    m_emitters[emitter].alive = false;
    for (int i = 0; i < m_particles.Count(); ++i)
    {
        if (m_particles.m_emitter[i] == emitter)
        {
            m_particles.m_dying[i] = 1;
        }
    }
    // While particles remain, the id stays off the free list: they still carry it, and a new
    // emitter under the same id would be mixed up with them.
    if (m_emitters[emitter].particles == 0)
    {
        m_freeEmitters.push_back(emitter);
    }
}

bool FluidSimulation::IsEmitter(int emitter) const
{
    return emitter >= 0 && emitter < static_cast<int>(m_emitters.size()) && m_emitters[emitter].alive;
}

int FluidSimulation::GetEmitterMaterial(int emitter) const
{
    return IsEmitter(emitter) ? m_emitters[emitter].material : -1;
}

int FluidSimulation::GetEmitterParticleCount(int emitter) const
{
    // A destroyed emitter reports 0 at once, even while its dying particles are still stored.
    return IsEmitter(emitter) ? m_emitters[emitter].particles : 0;
}

int FluidSimulation::AddParticle(int emitter, glm::vec2 position, glm::vec2 velocity)
{
    // Dying particles still count towards maxParticles until a step removes them. A position or
    // velocity that is not finite is refused like a full solver.
    if (!IsEmitter(emitter) || m_particles.Count() >= m_settings.maxParticles ||
        !(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(velocity.x) &&
          std::isfinite(velocity.y)))
    {
        return -1;
    }
    Emitter& e = m_emitters[emitter];
    ++e.particles;
    return m_particles.Add(position, velocity, emitter, e.material, ParticleInvMass(e.material));
}

int FluidSimulation::FillBox(int emitter, glm::vec2 centre, glm::vec2 halfExtents, float angle, glm::vec2 velocity)
{
    if (!IsEmitter(emitter) || !std::isfinite(halfExtents.x) || !std::isfinite(halfExtents.y))
    {
        return 0;
    }
    // Hexagonal packing, as many sites as fit the area, centred in the box; a box thinner than a row still gets
    // one. Rows alternate a quarter pitch left and right so that the block stays symmetric.
    const float pitch = m_packing.pitch;
    const float rowHeight = m_packing.rowHeight;
    // Capped while still a float, because a huge ratio would not fit the int it is rounded to.
    // Negative extents act as positive ones. A half width of 5 pitches asks for 10 columns.
    const float columnsWanted = std::min(2.0f * std::fabs(halfExtents.x) / pitch, 65536.0f);
    const float rowsWanted = std::min(2.0f * std::fabs(halfExtents.y) / rowHeight, 65536.0f);
    const int columns = std::max(1, static_cast<int>(std::lround(columnsWanted)));
    const int rows = std::max(1, static_cast<int>(std::lround(rowsWanted)));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    int added = 0;
    // Rows bottom to top, like the solver's own order, so a fresh block needs little reordering.
    for (int row = 0; row < rows; ++row)
    {
        // Measured from the middle of the block: three rows lie at -1, 0 and 1 row heights, and
        // ten columns run from -4.5 to 4.5 pitches before the shift.
        const float ly = (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * rowHeight;
        const float shift = (row & 1) != 0 ? 0.25f * pitch : -0.25f * pitch;
        for (int column = 0; column < columns; ++column)
        {
            const float lx = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * pitch + shift;
            // The site is turned by the angle about the box centre. A refusal means the solver is
            // full or the values are not finite, so the fill ends and reports what it has added so
            // far.
            if (AddParticle(emitter, centre + glm::vec2(c * lx - s * ly, s * lx + c * ly), velocity) < 0)
            {
                return added;
            }
            ++added;
        }
    }
    return added;
}

int FluidSimulation::FillEllipse(int emitter, glm::vec2 centre, glm::vec2 radii, float angle, glm::vec2 velocity)
{
    if (!IsEmitter(emitter) || !std::isfinite(radii.x) || !std::isfinite(radii.y))
    {
        return 0;
    }
    const float rx = std::fabs(radii.x);
    const float ry = std::fabs(radii.y);
    // Unlike a flat box, which still gets one row, a flat ellipse gets nothing; the inside test
    // below divides by both radii.
    if (rx <= 0.0f || ry <= 0.0f)
    {
        return 0;
    }
    const float pitch = m_packing.pitch;
    const float rowHeight = m_packing.rowHeight;
    // The extra column makes up for the half-pitch shift of odd rows. With rx at 2.6 pitches the
    // division truncates to 2, yet the site at -2.5 pitches is inside and needs column -3.
    const int reachX = static_cast<int>(std::min(rx / pitch, 32768.0f)) + 1;
    const int reachY = static_cast<int>(std::min(ry / rowHeight, 32768.0f));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    int added = 0;
    for (int b = -reachY; b <= reachY; ++b)
    {
        const float ly = static_cast<float>(b) * rowHeight;
        // The lattice is laid out from the centre, not the edge: row 0 is unshifted and has a site
        // at the centre itself, so even a tiny ellipse asks for one particle. The bit test picks
        // out negative odd rows too.
        const float shift = (b & 1) != 0 ? 0.5f * pitch : 0.0f;
        for (int a = -reachX; a <= reachX; ++a)
        {
            const float lx = static_cast<float>(a) * pitch + shift;
            if ((lx * lx) / (rx * rx) + (ly * ly) / (ry * ry) > 1.0f)
            {
                continue;
            }
            if (AddParticle(emitter, centre + glm::vec2(c * lx - s * ly, s * lx + c * ly), velocity) < 0)
            {
                return added;
            }
            ++added;
        }
    }
    return added;
}

glm::vec2 FluidSimulation::GetParticlePosition(int particle) const
{
    if (!IsParticle(particle))
    {
        return glm::vec2(0.0f);
    }
    return glm::vec2(m_particles.m_positionX[particle], m_particles.m_positionY[particle]);
}

glm::vec2 FluidSimulation::GetParticleVelocity(int particle) const
{
    if (!IsParticle(particle))
    {
        return glm::vec2(0.0f);
    }
    return glm::vec2(m_particles.m_velocityX[particle], m_particles.m_velocityY[particle]);
}

int FluidSimulation::GetParticleEmitter(int particle) const
{
    return IsParticle(particle) ? m_particles.m_emitter[particle] : -1;
}

int FluidSimulation::GetParticleMaterial(int particle) const
{
    return IsParticle(particle) ? m_particles.m_material[particle] : -1;
}

void FluidSimulation::KillParticle(int particle)
{
    if (IsParticle(particle))
    {
        // Only flagged, since taking the particle out here could change indices that callers still
        // hold.
        m_particles.m_dying[particle] = 1;
    }
}

bool FluidSimulation::IsParticleDying(int particle) const
{
    return IsParticle(particle) && m_particles.m_dying[particle] != 0;
}

int FluidSimulation::CreateForce(const FluidRadialForce& force)
{
    // Ids are slot indices, so DestroyForce leaves its slot in place and the lowest unused one is
    // taken again here.
    for (int i = 0; i < static_cast<int>(m_forces.size()); ++i)
    {
        if (!m_forces[i].used)
        {
            m_forces[i] = ForceSlot{force, true};
            return i;
        }
    }
    m_forces.push_back(ForceSlot{force, true});
    return static_cast<int>(m_forces.size()) - 1;
}

void FluidSimulation::DestroyForce(int force)
{
    if (force >= 0 && force < static_cast<int>(m_forces.size()))
    {
        m_forces[force].used = false;
    }
}

FluidRadialForce* FluidSimulation::GetForce(int force)
{
    if (force < 0 || force >= static_cast<int>(m_forces.size()) || !m_forces[force].used)
    {
        return nullptr;
    }
    return &m_forces[force].force;
}

void FluidSimulation::Step(float dt, b2World* world)
{
    if (world == nullptr)
    {
        // Drops the colliders an earlier step with a world may have left, which the fluid would
        // otherwise still collide with.
        m_worldColliders.Clear();
        Step(dt, m_worldColliders, m_settings.gravity);
        return;
    }
    const b2Vec2 gravity = world->GetGravity();
    // The order matters: the fluid step needs the gathered colliders and leaves its pushes in
    // their bodies' working velocities, which Apply then carries over to the Box2D bodies.
    m_coupling.Gather(*world, dt, m_worldColliders);
    Step(dt, m_worldColliders, glm::vec2(gravity.x, gravity.y));
    Box2DFluidCoupling::Apply(m_worldColliders);
}

std::size_t FluidSimulation::MemoryBytes() const
{
    // Capacities are counted, not sizes, because a vector keeps its storage when its contents
    // shrink.
    const std::size_t floats = m_mass.capacity() + m_predictedX.capacity() + m_predictedY.capacity() +
                               m_moveX.capacity() + m_moveY.capacity() + m_allowance.capacity() +
                               m_viscosityShare.capacity() + m_liveliness.capacity() + m_wallDragShare.capacity();
    return m_particles.MemoryBytes() + m_pressureGrid.MemoryBytes() + m_solids.MemoryBytes() +
           m_pressureSolver.MemoryBytes() + m_grid.MemoryBytes() + floats * sizeof(float) +
           (m_contacts.capacity() + m_contactScratch.capacity()) * sizeof(ContactPoint) +
           m_contactStart.capacity() * sizeof(int) + m_report.capacity() * sizeof(FluidContact) +
           m_stencils.capacity() * sizeof(FluidPressureGrid::ParticleStencils) +
           m_materials.capacity() * sizeof(FluidMaterial) + m_emitters.capacity() * sizeof(Emitter) +
           m_worldColliders.Colliders().capacity() * sizeof(FluidCollider) +
           m_worldColliders.Bodies().capacity() * sizeof(FluidBody);
}

} // namespace platform
