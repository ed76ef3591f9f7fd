#include "FluidSimulation.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace platform
{

namespace
{

// Passes of the grid's viscosity per step; two spread a wall's drag about a cell further.
constexpr int VISCOSITY_ITERATIONS = 2;
// How fast a soft collider's face shoves the fluid ahead of it, in m/s. A faster face overtakes the fluid, which then
// slips round to the collider's trailing side, as a liquid parts round a thin post in the depth the plane leaves
// out; shoved at walking pace, it would heap up ahead of the collider and be thrown.
constexpr float SOFT_SHOVE_SPEED = 0.2f;
// Rounds of slipping a particle out of a soft collider, for colliders made of several overlapping pieces.
constexpr int SOFT_SLIP_ROUNDS = 3;
// The most a soft collider makes a particle outrun the collider's body, in m/s. Fluid the body sweeps along then
// heaps up against it by no more than a few centimetres (v²/2g) instead of jumping clear: the collider seems to part
// the fluid rather than kick it.
constexpr float SOFT_PUSH_MARGIN = 0.2f;

float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

// Where p lies against the pose the body had when the step began, the body having moved on over the step.
glm::vec2 AgainstStartPose(glm::vec2 p, const FluidBody& body, float dt)
{
    if (body.velocity == glm::vec2(0.0f) && body.angularVelocity == 0.0f)
    {
        return p;
    }
    const glm::vec2 relative = p - body.centre - body.velocity * dt;
    const float angle = -body.angularVelocity * dt;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return body.centre + glm::vec2(c * relative.x - s * relative.y, s * relative.x + c * relative.y);
}

// The inverse: where a point given against the start pose lies once the body has moved on over the step.
glm::vec2 FromStartPose(glm::vec2 q, const FluidBody& body, float dt)
{
    const glm::vec2 relative = q - body.centre;
    const float angle = body.angularVelocity * dt;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return body.centre + body.velocity * dt +
           glm::vec2(c * relative.x - s * relative.y, s * relative.x + c * relative.y);
}

} // namespace

void FluidSimulation::Step(float dt, FluidColliderSet& colliders, glm::vec2 gravity)
{
    m_report.clear();
    m_stats = FluidStepStats{};
    if (!(dt > 0.0f) || !std::isfinite(dt))
    {
        return;
    }
    // 1. Emitters drop the particles whose life ended since the last step and those that left the bounds.
    RetireParticles();
    if (m_particles.Count() == 0)
    {
        return;
    }
    // 2. Gravity and force zones change the velocities.
    ApplyForces(dt, gravity);
    // 3. Pressure on the grid: velocities go to the faces, solids block them, the pressure makes the flow
    //    divergence-free, viscosity evens it out, dynamic bodies take the push, and the particles take the change.
    ProjectOnGrid(dt, colliders, gravity);
    // 4. Particles move ahead to predicted positions and are sorted by cell there.
    SortByCell(dt);
    // 5. Every collider a particle could reach this step, sensors included; ordered by particle, then collider.
    FindContacts(dt, colliders);
    // 6. A Gauss-Seidel sweep over neighbours on the uniform grid pushes apart particles that crowd each other,
    //    then contacts push them out of the colliders they would enter. Positions only: the velocities came from
    //    the pressure.
    Relax(dt, colliders);
    // 7. Positions, held to the reach contacts were searched for; velocities lose what drives them into a collider,
    //    and dynamic bodies take the impacts.
    FinishMotion(dt, colliders);
    // 8. Surfaces drag the particles touching them along, as the materials ask.
    ApplyWallDrag(dt, colliders);
    // 9. Contact report at the new positions, against where the bodies will be after their own step.
    BuildReport(dt, colliders);
}

void FluidSimulation::RetireParticles()
{
    const glm::vec2 lower = m_boundsLower;
    const glm::vec2 upper = m_boundsUpper;
    const int count = m_particles.Count();
    bool anyDying = false;
    for (int i = 0; i < count; ++i)
    {
        const float x = m_particles.m_positionX[i];
        const float y = m_particles.m_positionY[i];
        // Written so that NaN positions fail the test too.
        if (!(x >= lower.x && x <= upper.x && y >= lower.y && y <= upper.y))
        {
            m_particles.m_dying[i] = 1;
        }
        if (m_particles.m_dying[i] != 0)
        {
            anyDying = true;
            const int id = m_particles.m_emitter[i];
            Emitter& e = m_emitters[id];
            --e.particles;
            if (e.particles == 0 && !e.alive)
            {
                m_freeEmitters.push_back(id);
            }
        }
    }
    if (anyDying)
    {
        m_particles.RemoveDying();
    }
}

void FluidSimulation::ApplyForces(float dt, glm::vec2 gravity)
{
    const int count = m_particles.Count();
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    const float gx = gravity.x * dt;
    const float gy = gravity.y * dt;
    for (int i = 0; i < count; ++i)
    {
        vx[i] += gx;
        vy[i] += gy;
    }

    for (const ForceSlot& slot : m_forces)
    {
        const FluidRadialForce& force = slot.force;
        if (!slot.used || !force.enabled || !(force.radius > 0.0f) || force.strength == 0.0f ||
            !std::isfinite(force.strength))
        {
            continue;
        }
        const float invRadius = 1.0f / force.radius;
        const float radiusSquared = force.radius * force.radius;
        const float falloff = std::max(0.0f, force.falloff);
        for (int i = 0; i < count; ++i)
        {
            const float dx = x[i] - force.centre.x;
            const float dy = y[i] - force.centre.y;
            const float r2 = dx * dx + dy * dy;
            if (r2 >= radiusSquared)
            {
                continue;
            }
            const float r = std::sqrt(r2);
            // A particle at the very centre is pushed upwards, the same way on every run.
            const float ux = r > 1e-6f ? dx / r : 0.0f;
            const float uy = r > 1e-6f ? dy / r : 1.0f;
            const float fade = falloff == 0.0f ? 1.0f : std::pow(1.0f - r * invRadius, falloff);
            const float dv = force.strength * fade * dt;
            vx[i] += dv * ux;
            vy[i] += dv * uy;
        }
    }

    const float limit = m_settings.maxSpeed;
    for (int i = 0; i < count; ++i)
    {
        const float speed2 = vx[i] * vx[i] + vy[i] * vy[i];
        if (speed2 > limit * limit)
        {
            const float scale = limit / std::sqrt(speed2);
            vx[i] *= scale;
            vy[i] *= scale;
        }
    }
}

void FluidSimulation::ProjectOnGrid(float dt, FluidColliderSet& colliders, glm::vec2 gravity)
{
    const int count = m_particles.Count();
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    m_mass.resize(count);
    glm::vec2 lower(x[0], y[0]);
    glm::vec2 upper = lower;
    for (int i = 0; i < count; ++i)
    {
        m_mass[i] = 1.0f / m_particles.m_invMass[i];
        lower = glm::min(lower, glm::vec2(x[i], y[i]));
        upper = glm::max(upper, glm::vec2(x[i], y[i]));
    }
    const float spacing = m_settings.particleSpacing;
    FluidPressureGrid& grid = m_pressureGrid;
    // Two cells to spare: the particles' stencils and the velocities spread past the surface stay inside.
    grid.Reset(lower, upper, m_settings.cellRatio * spacing, 2, m_settings.maxGridCells);
    // Per-material viscosity as a share of the velocity difference to the neighbours removed per step.
    m_viscosityShare.resize(m_materials.size());
    for (std::size_t m = 0; m < m_materials.size(); ++m)
    {
        m_viscosityShare[m] = 1.0f - std::exp(-std::max(0.0f, m_materials[m].viscosity) * dt);
    }
    m_stencils.resize(count);
    grid.Splat(x, y, vx, vy, m_mass.data(), m_particles.m_material.data(), m_viscosityShare.data(), spacing * spacing,
               count, m_stencils.data());
    grid.FinishSplat();
    // Inside a zone that pushes outwards the fluid tears open: its cells hold no pressure, so the push empties them
    // instead of being balanced by the fluid around.
    for (const ForceSlot& slot : m_forces)
    {
        if (slot.used && slot.force.enabled && slot.force.strength > 0.0f && slot.force.radius > 0.0f)
        {
            grid.ClearFluidWithin(slot.force.centre, slot.force.radius);
        }
    }
    m_solids.Mark(grid, colliders, m_settings.particleRadius);
    grid.FoldSolidVolume();
    const FluidPressureSolver::Result result = m_pressureSolver.Solve(
        grid, dt, m_settings.driftCorrection, m_settings.pressureTolerance, m_settings.maxPressureIterations);
    m_stats.pressureIterations = result.iterations;
    m_stats.pressureResidual = result.residual;
    FluidPressureSolver::ApplyPressure(grid, dt);
    // Twice gravity's pull over the step: enough to float a body, not to throw it.
    m_solids.PushBodies(grid, colliders, dt, 2.0f * std::sqrt(glm::dot(gravity, gravity)) * dt);
    grid.Diffuse(VISCOSITY_ITERATIONS);
    grid.Extrapolate(1);

    // Each particle takes the grid's change of velocity, and as much of the grid's own velocity as its material
    // asks for calm.
    m_liveliness.resize(m_materials.size());
    for (std::size_t m = 0; m < m_materials.size(); ++m)
    {
        m_liveliness[m] = std::clamp(m_materials[m].liveliness, 0.0f, 1.0f);
    }
    const std::int32_t* material = m_particles.m_material.data();
    const float* liveliness = m_liveliness.data();
    for (int i = 0; i < count; ++i)
    {
        const float keep = liveliness[material[i]];
        glm::vec2 now;
        glm::vec2 before;
        grid.Velocities(m_stencils[i], now, before);
        const float newX = (1.0f - keep) * now.x + keep * (vx[i] + now.x - before.x);
        const float newY = (1.0f - keep) * now.y + keep * (vy[i] + now.y - before.y);
        // A failed solve must not poison the particles: they keep their own velocity for this step.
        if (std::isfinite(newX) && std::isfinite(newY))
        {
            vx[i] = newX;
            vy[i] = newY;
        }
    }
    int fluidCells = 0;
    for (std::uint8_t f : grid.m_fluid)
    {
        fluidCells += f;
    }
    m_stats.fluidCells = fluidCells;
}

void FluidSimulation::SortByCell(float dt)
{
    const int count = m_particles.Count();
    m_predictedX.resize(count);
    m_predictedY.resize(count);
    for (int pass = 0; pass < 2; ++pass)
    {
        const float* x = m_particles.m_positionX.data();
        const float* y = m_particles.m_positionY.data();
        const float* vx = m_particles.m_velocityX.data();
        const float* vy = m_particles.m_velocityY.data();
        for (int i = 0; i < count; ++i)
        {
            m_predictedX[i] = x[i] + vx[i] * dt;
            m_predictedY[i] = y[i] + vy[i] * dt;
        }
        if (pass == 0)
        {
            m_grid.Build(m_predictedX.data(), m_predictedY.data(), count,
                         m_settings.neighbourRatio * m_settings.particleSpacing, std::max(4 * count, 4096));
            // Moving the particles is cheaper than carrying the predicted positions along; they come out the same.
            m_particles.Permute(m_grid.Order());
        }
    }
    for (int i = 0; i < count; ++i)
    {
        m_mass[i] = 1.0f / m_particles.m_invMass[i];
    }
}

void FluidSimulation::FindContacts(float dt, const FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    const float* vx = m_particles.m_velocityX.data();
    const float* vy = m_particles.m_velocityY.data();
    const float radius = m_settings.particleRadius;
    // The report looks a little way past the surface.
    const float reach = std::max(m_settings.contactRange, 0.0f) + std::max(0.0f, m_settings.contactSkin);

    // How far each particle may move this step: contacts are searched that far, and step 7 holds it to it.
    m_allowance.resize(count);
    const float base = 0.5f * m_settings.particleSpacing;
    float widest = base;
    for (int i = 0; i < count; ++i)
    {
        const float speed = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i]);
        const float allowance = base + 1.5f * speed * dt;
        m_allowance[i] = allowance;
        widest = std::max(widest, allowance);
    }

    m_contactScratch.clear();
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    const int* cellStart = m_grid.CellStart().data();
    const int columns = m_grid.Columns();
    for (int c = 0; c < static_cast<int>(shapes.size()); ++c)
    {
        const FluidCollider& shape = shapes[c];
        const FluidBody& body = bodies[shape.body];
        const float bodyMotion =
            (std::sqrt(glm::dot(body.velocity, body.velocity)) + std::fabs(body.angularVelocity) * shape.reach) * dt;
        const float limit = reach + radius + bodyMotion;
        // The grid holds predicted positions, up to one allowance from where particles start.
        const float margin = 2.0f * widest + limit;
        int c0 = 0;
        int c1 = 0;
        int r0 = 0;
        int r1 = 0;
        if (!m_grid.ColumnRange(shape.lower.x - margin, shape.upper.x + margin, c0, c1) ||
            !m_grid.RowRange(shape.lower.y - margin, shape.upper.y + margin, r0, r1))
        {
            continue;
        }
        const float lowerX = shape.lower.x - limit;
        const float lowerY = shape.lower.y - limit;
        const float upperX = shape.upper.x + limit;
        const float upperY = shape.upper.y + limit;
        for (int row = r0; row <= r1; ++row)
        {
            const int end = cellStart[row * columns + c1 + 1];
            for (int i = cellStart[row * columns + c0]; i < end; ++i)
            {
                const float allowance = m_allowance[i];
                if (x[i] < lowerX - allowance || x[i] > upperX + allowance || y[i] < lowerY - allowance ||
                    y[i] > upperY + allowance)
                {
                    continue;
                }
                const glm::vec2 start(x[i], y[i]);
                glm::vec2 normal;
                const float gap = FluidColliderSet::Distance(shape, start, normal) - radius;
                if (gap > allowance + limit - radius)
                {
                    continue;
                }
                ContactPoint& contact = m_contactScratch.emplace_back();
                contact.particle = i;
                contact.collider = c;
                contact.body = shape.body;
                contact.solid = !shape.sensor;
                contact.soft = shape.soft;
                contact.startGap = gap;
                contact.gap = gap + (vx[i] * normal.x + vy[i] * normal.y) * dt;
                contact.normalX = normal.x;
                contact.normalY = normal.y;
                const glm::vec2 surface = start - normal * (gap + radius);
                contact.armX = surface.x - body.centre.x;
                contact.armY = surface.y - body.centre.y;
                const float rn = Cross(contact.armX, contact.armY, normal.x, normal.y);
                const float rt = Cross(contact.armX, contact.armY, -normal.y, normal.x);
                contact.bodyNormalInvMass = body.invMass + body.invInertia * rn * rn;
                contact.bodyTangentInvMass = body.invMass + body.invInertia * rt * rt;
                // A soft collider only nudges: it does not drag the fluid along its faces.
                contact.friction =
                    shape.soft
                        ? 0.0f
                        : std::sqrt(std::max(0.0f, m_materials[m_particles.m_material[i]].friction * shape.friction));
                contact.normalImpulse = 0.0f;
                contact.tangentImpulse = 0.0f;
            }
        }
    }

    // Counting sort by particle; stable, so each particle keeps its contacts in collider order.
    m_contactStart.assign(count + 1, 0);
    for (const ContactPoint& contact : m_contactScratch)
    {
        ++m_contactStart[contact.particle + 1];
    }
    for (int i = 0; i < count; ++i)
    {
        m_contactStart[i + 1] += m_contactStart[i];
    }
    m_contacts.resize(m_contactScratch.size());
    for (const ContactPoint& contact : m_contactScratch)
    {
        m_contacts[m_contactStart[contact.particle]++] = contact;
    }
    for (int i = count; i > 0; --i)
    {
        m_contactStart[i] = m_contactStart[i - 1];
    }
    m_contactStart[0] = 0;
    m_stats.contactCandidates = static_cast<int>(m_contacts.size());
}

float FluidSimulation::ContactGap(const ContactPoint& contact, const FluidBody& body, float dx, float dy,
                                  float dt) const
{
    // The collider's surface point moves with the body's working velocity.
    const float bx = (body.velocity.x - body.angularVelocity * contact.armY) * dt;
    const float by = (body.velocity.y + body.angularVelocity * contact.armX) * dt;
    return contact.gap + (dx - bx) * contact.normalX + (dy - by) * contact.normalY;
}

glm::vec2 FluidSimulation::SurfaceVelocity(const ContactPoint& contact, const FluidBody& body)
{
    glm::vec2 wall(body.velocity.x - body.angularVelocity * contact.armY,
                   body.velocity.y + body.angularVelocity * contact.armX);
    if (contact.soft)
    {
        const float over = wall.x * contact.normalX + wall.y * contact.normalY - SOFT_SHOVE_SPEED;
        if (over > 0.0f)
        {
            wall -= over * glm::vec2(contact.normalX, contact.normalY);
        }
    }
    return wall;
}

void FluidSimulation::SolveContact(ContactPoint& contact, float dt, const FluidColliderSet& colliders)
{
    const FluidBody& body = colliders.Bodies()[contact.body];
    const int i = contact.particle;
    const float slop = m_settings.contactSlop;
    // Keep the particle out of the collider, allowing the slop; one that started deeper is pushed out by half of
    // its depth per step rather than all at once.
    float target = contact.startGap >= -slop ? -slop : 0.5f * (contact.startGap - slop);
    if (contact.soft)
    {
        // A soft face shoves no faster than its shoving speed: the rest of its advance the particle lets it in.
        const float faceSpeed = (body.velocity.x - body.angularVelocity * contact.armY) * contact.normalX +
                                (body.velocity.y + body.angularVelocity * contact.armX) * contact.normalY;
        const float overtaking = faceSpeed - SOFT_SHOVE_SPEED;
        if (overtaking > 0.0f)
        {
            target = std::min(target, contact.startGap - overtaking * dt);
        }
    }
    const float gap = ContactGap(contact, body, m_moveX[i], m_moveY[i], dt);
    const float push = std::max(target - gap, -contact.normalImpulse);
    if (push == 0.0f)
    {
        return;
    }
    contact.normalImpulse += push;
    m_moveX[i] += push * contact.normalX;
    m_moveY[i] += push * contact.normalY;
}

void FluidSimulation::Relax(float dt, const FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    // Neighbours in fluid at rest sit a pitch apart; only those clearly closer are pushed, so that resting fluid
    // is left alone. The sweeps work on positions, kept in the move arrays, which then become the moves.
    const float rest = 0.9f * m_packing.pitch;
    const float strength = std::clamp(m_settings.separationStrength, 0.0f, 1.0f);
    m_moveX = m_predictedX;
    m_moveY = m_predictedY;
    FluidSeparation::Result result;
    for (int sweep = 0; sweep < m_settings.separationIterations; ++sweep)
    {
        result = FluidSeparation::Sweep(m_grid, m_moveX.data(), m_moveY.data(), m_particles.m_invMass.data(), rest,
                                        strength);
    }
    for (int i = 0; i < count; ++i)
    {
        m_moveX[i] -= m_predictedX[i];
        m_moveY[i] -= m_predictedY[i];
    }
    m_stats.crowdedPairs = result.crowdedPairs;
    m_stats.meanOverlap = result.overlap / static_cast<float>(count);
    // Then the contacts, so that no particle is left inside a wall.
    for (ContactPoint& contact : m_contacts)
    {
        if (contact.solid)
        {
            SolveContact(contact, dt, colliders);
        }
    }
}

void FluidSimulation::FinishMotion(float dt, FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    const float* allowance = m_allowance.data();
    for (int i = 0; i < count; ++i)
    {
        float mx = m_predictedX[i] + m_moveX[i] - x[i];
        float my = m_predictedY[i] + m_moveY[i] - y[i];
        const float move2 = mx * mx + my * my;
        const float reach = allowance[i];
        if (move2 > reach * reach)
        {
            // Colliders were only searched this far: going farther could tunnel through a thin one. Pulling back
            // along the path keeps the particle on the free side of every wall it was kept out of.
            const float scale = reach / std::sqrt(move2);
            mx *= scale;
            my *= scale;
        }
        x[i] += mx;
        y[i] += my;
    }

    const bool anySoft = FindSoftPushCaps(dt, colliders);
    if (anySoft)
    {
        SlipRoundSoftColliders(dt, colliders);
    }

    // A particle held by a collider loses the velocity that drives it in, and friction takes from its sliding; a
    // dynamic body takes the opposite momentum.
    std::vector<FluidBody>& bodies = colliders.Bodies();
    const float slop = m_settings.contactSlop;
    for (const ContactPoint& contact : m_contacts)
    {
        if (!contact.solid)
        {
            continue;
        }
        const int i = contact.particle;
        FluidBody& body = bodies[contact.body];
        const float gap = ContactGap(contact, body, x[i] - m_predictedX[i], y[i] - m_predictedY[i], dt);
        if (gap > slop)
        {
            continue;
        }
        const float nx = contact.normalX;
        const float ny = contact.normalY;
        const glm::vec2 wall = SurfaceVelocity(contact, body);
        const float relX = vx[i] - wall.x;
        const float relY = vy[i] - wall.y;
        const float approach = relX * nx + relY * ny;
        if (approach >= 0.0f)
        {
            continue;
        }
        // Share the change by mass so that a light body is not shot off by a heavy jet, nor a jet stopped dead
        // by a feather.
        const float invMassI = m_particles.m_invMass[i];
        const float normalShare = invMassI / (invMassI + contact.bodyNormalInvMass);
        float dvx = -approach * nx * normalShare;
        float dvy = -approach * ny * normalShare;
        const float tx = -ny;
        const float ty = nx;
        const float slide = relX * tx + relY * ty;
        const float tangentShare = invMassI / (invMassI + contact.bodyTangentInvMass);
        const float friction = std::min(std::fabs(slide) * tangentShare, contact.friction * -approach * normalShare);
        const float sign = slide > 0.0f ? -1.0f : 1.0f;
        dvx += sign * friction * tx;
        dvy += sign * friction * ty;
        vx[i] += dvx;
        vy[i] += dvy;
        if (body.invMass > 0.0f)
        {
            const float px = -dvx * m_mass[i];
            const float py = -dvy * m_mass[i];
            body.velocity.x += px * body.invMass;
            body.velocity.y += py * body.invMass;
            body.angularVelocity += body.invInertia * Cross(contact.armX, contact.armY, px, py);
        }
    }
    if (anySoft)
    {
        CapSoftPushes();
    }
}

bool FluidSimulation::FindSoftPushCaps(float dt, const FluidColliderSet& colliders)
{
    const auto soft = std::find_if(m_contacts.begin(), m_contacts.end(), [](const ContactPoint& c) { return c.soft; });
    if (soft == m_contacts.end())
    {
        return false;
    }
    const int count = m_particles.Count();
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    const float* vx = m_particles.m_velocityX.data();
    const float* vy = m_particles.m_velocityY.data();
    m_softPushCap.assign(count, std::numeric_limits<float>::infinity());
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    const float touching = m_settings.contactRange;
    for (auto contact = soft; contact != m_contacts.end(); ++contact)
    {
        if (!contact->soft)
        {
            continue;
        }
        const int i = contact->particle;
        const FluidBody& body = bodies[contact->body];
        if (ContactGap(*contact, body, x[i] - m_predictedX[i], y[i] - m_predictedY[i], dt) > touching)
        {
            continue;
        }
        // Taken before the contacts change the velocity: a particle that was already faster keeps its speed.
        const float own = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i]);
        const float pushed = std::sqrt(glm::dot(body.velocity, body.velocity)) + SOFT_PUSH_MARGIN;
        m_softPushCap[i] = std::min(m_softPushCap[i], std::max(own, pushed));
    }
    return true;
}

void FluidSimulation::SlipRoundSoftColliders(float dt, const FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    const float radius = m_settings.particleRadius;
    for (int i = 0; i < count; ++i)
    {
        const int begin = m_contactStart[i];
        const int end = m_contactStart[i + 1];
        for (int round = 0; round < SOFT_SLIP_ROUNDS; ++round)
        {
            bool slipped = false;
            for (int k = begin; k < end; ++k)
            {
                const ContactPoint& contact = m_contacts[k];
                if (!contact.soft)
                {
                    continue;
                }
                const FluidCollider& shape = shapes[contact.collider];
                const FluidBody& body = bodies[contact.body];
                const glm::vec2 p = AgainstStartPose(glm::vec2(x[i], y[i]), body, dt);
                glm::vec2 normal;
                const float depth = FluidColliderSet::Distance(shape, p, normal);
                if (depth >= 0.0f)
                {
                    continue;
                }
                // Overtaken: out of the trailing side, against the way that point of the collider moves.
                const glm::vec2 arm = p - body.centre;
                const glm::vec2 motion = body.velocity + body.angularVelocity * glm::vec2(-arm.y, arm.x);
                const float speed = std::sqrt(glm::dot(motion, motion));
                if (!(speed > 0.0f))
                {
                    continue;
                }
                const glm::vec2 back = -motion / speed;
                // Each step goes no farther than the surface lies from where it starts, so it never passes it.
                float along = 0.0f;
                for (int march = 0; march < 8; ++march)
                {
                    const float gap = FluidColliderSet::Distance(shape, p + along * back, normal);
                    if (gap >= radius)
                    {
                        break;
                    }
                    along += radius - gap;
                }
                const glm::vec2 out = FromStartPose(p + along * back, body, dt);
                x[i] = out.x;
                y[i] = out.y;
                slipped = true;
            }
            if (!slipped)
            {
                break;
            }
        }
    }
}

void FluidSimulation::CapSoftPushes()
{
    const int count = m_particles.Count();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    for (int i = 0; i < count; ++i)
    {
        const float cap = m_softPushCap[i];
        const float speed2 = vx[i] * vx[i] + vy[i] * vy[i];
        if (speed2 > cap * cap)
        {
            const float scale = cap / std::sqrt(speed2);
            vx[i] *= scale;
            vy[i] *= scale;
        }
    }
}

void FluidSimulation::ApplyWallDrag(float dt, FluidColliderSet& colliders)
{
    // The fluid's own viscosity acts on the grid; here the surfaces the particles touch drag them along.
    m_wallDragShare.resize(m_materials.size());
    bool anyDrag = false;
    for (std::size_t m = 0; m < m_materials.size(); ++m)
    {
        m_wallDragShare[m] = 1.0f - std::exp(-std::max(0.0f, m_materials[m].wallDrag) * dt);
        anyDrag = anyDrag || m_wallDragShare[m] > 0.0f;
    }
    if (!anyDrag)
    {
        return;
    }
    const std::int32_t* material = m_particles.m_material.data();
    const float* mass = m_mass.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    std::vector<FluidBody>& bodies = colliders.Bodies();
    const float touching = m_settings.contactRange;
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    for (const ContactPoint& contact : m_contacts)
    {
        const int i = contact.particle;
        const float share = m_wallDragShare[material[i]];
        // Soft surfaces only nudge; dragging a viscous fluid along with them would be a push too.
        if (!contact.solid || contact.soft || share == 0.0f)
        {
            continue;
        }
        FluidBody& body = bodies[contact.body];
        if (ContactGap(contact, body, x[i] - m_predictedX[i], y[i] - m_predictedY[i], dt) > touching)
        {
            continue;
        }
        // Only the sliding part: the contacts already settled the motion along the normal.
        const float tx = -contact.normalY;
        const float ty = contact.normalX;
        const float wallX = body.velocity.x - body.angularVelocity * contact.armY;
        const float wallY = body.velocity.y + body.angularVelocity * contact.armX;
        const float slide = (vx[i] - wallX) * tx + (vy[i] - wallY) * ty;
        const float invMassI = m_particles.m_invMass[i];
        const float k = share * invMassI / (invMassI + contact.bodyTangentInvMass);
        vx[i] -= k * slide * tx;
        vy[i] -= k * slide * ty;
        if (body.invMass > 0.0f)
        {
            const float px = k * slide * tx * mass[i];
            const float py = k * slide * ty * mass[i];
            body.velocity.x += px * body.invMass;
            body.velocity.y += py * body.invMass;
            body.angularVelocity += body.invInertia * Cross(contact.armX, contact.armY, px, py);
        }
    }
}

void FluidSimulation::BuildReport(float dt, const FluidColliderSet& colliders)
{
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    const float radius = m_settings.particleRadius + std::max(0.0f, m_settings.contactSkin);
    const float range = m_settings.contactRange;
    int particleBegin = 0;
    int lastParticle = -1;
    for (const ContactPoint& contact : m_contacts)
    {
        const FluidCollider& shape = shapes[contact.collider];
        if (shape.id == 0)
        {
            continue;
        }
        const FluidBody& body = bodies[contact.body];
        // Measured against the pose the body reaches in its own step.
        const glm::vec2 p = AgainstStartPose(GetParticlePosition(contact.particle), body, dt);
        glm::vec2 normal;
        const float distance = FluidColliderSet::Distance(shape, p, normal) - radius;
        if (!(distance <= range))
        {
            continue;
        }
        if (contact.particle != lastParticle)
        {
            lastParticle = contact.particle;
            particleBegin = static_cast<int>(m_report.size());
        }
        // A collider made of several shapes is listed once per particle, at its closest shape.
        bool merged = false;
        for (int r = particleBegin; r < static_cast<int>(m_report.size()); ++r)
        {
            if (m_report[r].colliderId == shape.id)
            {
                m_report[r].distance = std::min(m_report[r].distance, distance);
                merged = true;
                break;
            }
        }
        if (!merged)
        {
            m_report.push_back(FluidContact{contact.particle, shape.id, distance});
        }
    }
}

} // namespace platform
