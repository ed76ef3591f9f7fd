#include "FluidSolver.h"

#include "Box2DFluidCoupling.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform
{

namespace
{

float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

} // namespace

FluidSolver::FluidSolver(const FluidSettings& settings)
    : m_settings(settings),
      m_kernel(settings.kernelRatio * settings.particleSpacing, settings.particleSpacing)
{
}

int FluidSolver::AddMaterial(const FluidMaterial& material)
{
    m_materials.push_back(material);
    return static_cast<int>(m_materials.size()) - 1;
}

const FluidMaterial& FluidSolver::GetMaterial(int material) const
{
    assert(material >= 0 && material < GetMaterialCount());
    return m_materials[material];
}

void FluidSolver::SetMaterial(int material, const FluidMaterial& value)
{
    if (material < 0 || material >= GetMaterialCount())
    {
        return;
    }
    m_materials[material] = value;
    const float invMass = 1.0f / (value.density * m_settings.particleSpacing * m_settings.particleSpacing);
    for (int i = 0; i < m_particles.Count(); ++i)
    {
        if (m_particles.m_material[i] == material)
        {
            m_particles.m_invMass[i] = invMass;
        }
    }
}

int FluidSolver::CreateEmitter(int material)
{
    if (material < 0 || material >= GetMaterialCount())
    {
        return -1;
    }
    int id = 0;
    if (!m_freeEmitters.empty())
    {
        id = m_freeEmitters.back();
        m_freeEmitters.pop_back();
    }
    else
    {
        id = static_cast<int>(m_emitters.size());
        m_emitters.emplace_back();
    }
    m_emitters[id] = Emitter{material, 0, true};
    return id;
}

void FluidSolver::DestroyEmitter(int emitter)
{
    if (!IsEmitter(emitter))
    {
        return;
    }
    m_emitters[emitter].alive = false;
    for (int i = 0; i < m_particles.Count(); ++i)
    {
        if (m_particles.m_emitter[i] == emitter)
        {
            m_particles.m_dying[i] = 1;
        }
    }
    if (m_emitters[emitter].particles == 0)
    {
        m_freeEmitters.push_back(emitter);
    }
}

bool FluidSolver::IsEmitter(int emitter) const
{
    return emitter >= 0 && emitter < static_cast<int>(m_emitters.size()) && m_emitters[emitter].alive;
}

int FluidSolver::GetEmitterMaterial(int emitter) const
{
    return IsEmitter(emitter) ? m_emitters[emitter].material : -1;
}

int FluidSolver::GetEmitterParticleCount(int emitter) const
{
    return IsEmitter(emitter) ? m_emitters[emitter].particles : 0;
}

int FluidSolver::AddParticle(int emitter, glm::vec2 position, glm::vec2 velocity)
{
    if (!IsEmitter(emitter))
    {
        return -1;
    }
    Emitter& e = m_emitters[emitter];
    const float density = m_materials[e.material].density;
    const float invMass = 1.0f / (density * m_settings.particleSpacing * m_settings.particleSpacing);
    ++e.particles;
    return m_particles.Add(position, velocity, emitter, e.material, invMass);
}

int FluidSolver::FillBox(int emitter, glm::vec2 centre, glm::vec2 halfExtents, float angle, glm::vec2 velocity)
{
    if (!IsEmitter(emitter))
    {
        return 0;
    }
    const float spacing = m_settings.particleSpacing;
    const int columns = std::max(1, static_cast<int>(std::lround(2.0f * std::fabs(halfExtents.x) / spacing)));
    const int rows = std::max(1, static_cast<int>(std::lround(2.0f * std::fabs(halfExtents.y) / spacing)));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rows bottom to top, like the solver's own order, so a fresh block needs little reordering.
    for (int row = 0; row < rows; ++row)
    {
        const float ly = (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * spacing;
        for (int column = 0; column < columns; ++column)
        {
            const float lx = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * spacing;
            AddParticle(emitter, centre + glm::vec2(c * lx - s * ly, s * lx + c * ly), velocity);
        }
    }
    return columns * rows;
}

int FluidSolver::FillCircle(int emitter, glm::vec2 centre, float radius, glm::vec2 velocity)
{
    if (!IsEmitter(emitter))
    {
        return 0;
    }
    const float spacing = m_settings.particleSpacing;
    const float reach = std::fabs(radius) / spacing;
    const int steps = static_cast<int>(reach);
    int added = 0;
    for (int b = -steps; b <= steps; ++b)
    {
        for (int a = -steps; a <= steps; ++a)
        {
            if (static_cast<float>(a * a + b * b) <= reach * reach)
            {
                AddParticle(emitter, centre + spacing * glm::vec2(static_cast<float>(a), static_cast<float>(b)),
                            velocity);
                ++added;
            }
        }
    }
    return added;
}

glm::vec2 FluidSolver::GetParticlePosition(int particle) const
{
    if (!IsParticle(particle))
    {
        return glm::vec2(0.0f);
    }
    return glm::vec2(m_particles.m_positionX[particle], m_particles.m_positionY[particle]);
}

glm::vec2 FluidSolver::GetParticleVelocity(int particle) const
{
    if (!IsParticle(particle))
    {
        return glm::vec2(0.0f);
    }
    return glm::vec2(m_particles.m_velocityX[particle], m_particles.m_velocityY[particle]);
}

int FluidSolver::GetParticleEmitter(int particle) const
{
    return IsParticle(particle) ? m_particles.m_emitter[particle] : -1;
}

int FluidSolver::GetParticleMaterial(int particle) const
{
    return IsParticle(particle) ? m_particles.m_material[particle] : -1;
}

void FluidSolver::KillParticle(int particle)
{
    if (IsParticle(particle))
    {
        m_particles.m_dying[particle] = 1;
    }
}

bool FluidSolver::IsParticleDying(int particle) const
{
    return IsParticle(particle) && m_particles.m_dying[particle] != 0;
}

int FluidSolver::CreateForceZone(const FluidForceZone& zone)
{
    for (int i = 0; i < static_cast<int>(m_zones.size()); ++i)
    {
        if (!m_zones[i].used)
        {
            m_zones[i] = ZoneSlot{zone, true};
            return i;
        }
    }
    m_zones.push_back(ZoneSlot{zone, true});
    return static_cast<int>(m_zones.size()) - 1;
}

void FluidSolver::DestroyForceZone(int zone)
{
    if (zone >= 0 && zone < static_cast<int>(m_zones.size()))
    {
        m_zones[zone].used = false;
    }
}

FluidForceZone* FluidSolver::GetForceZone(int zone)
{
    if (zone < 0 || zone >= static_cast<int>(m_zones.size()) || !m_zones[zone].used)
    {
        return nullptr;
    }
    return &m_zones[zone].zone;
}

void FluidSolver::Step(float dt, b2World* world)
{
    if (world == nullptr)
    {
        m_worldColliders.Clear();
        Step(dt, m_worldColliders, m_settings.gravity);
        return;
    }
    Box2DFluidCoupling::Gather(*world, m_worldColliders);
    const b2Vec2 gravity = world->GetGravity();
    Step(dt, m_worldColliders, glm::vec2(gravity.x, gravity.y));
    Box2DFluidCoupling::Apply(m_worldColliders);
}

void FluidSolver::Step(float dt, FluidColliderSet& colliders, glm::vec2 gravity)
{
    m_report.clear();
    m_stats = FluidStepStats{};
    if (!(dt > 0.0f))
    {
        return;
    }
    // 1. Emitters drop the particles whose life ended since the last step and those that left the world.
    RetireParticles();
    if (m_particles.Count() == 0)
    {
        return;
    }
    // 2. Gravity and force zones change the velocities; particles move ahead to their predicted positions.
    Predict(dt, gravity);
    // 3. Sort particles by grid cell of the predicted positions and list the neighbour pairs there.
    SortAndFindNeighbours(dt);
    // 4. Find every collider each particle could reach this step or whose wall lends it density, sensors
    //    included, ordered by particle.
    FindContacts(dt, colliders);
    // 5. Apply most of the last step's pressure at once, so deep fluid holds its weight from the start.
    WarmStart(dt, colliders);
    // 6. Density solve: Gauss-Seidel sweeps over particles, alternating direction; each particle's density
    //    constraint, re-evaluated at the current positions, then its contacts, which also push dynamic bodies.
    SolveDensity(dt, colliders);
    // 7. Velocities from the corrected motion, each particle held to the reach its contacts were found for.
    UpdateVelocities(dt);
    // 8. Viscosity: neighbours share velocity as their materials ask.
    ApplyViscosity(dt);
    // 9. Contact report at the new positions, against where the bodies will be after their own step.
    BuildReport(dt, colliders);
}

void FluidSolver::RetireParticles()
{
    const glm::vec2 lower = m_settings.worldLower;
    const glm::vec2 upper = m_settings.worldUpper;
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
            Emitter& e = m_emitters[m_particles.m_emitter[i]];
            --e.particles;
            if (e.particles == 0 && !e.alive)
            {
                m_freeEmitters.push_back(m_particles.m_emitter[i]);
            }
        }
    }
    if (anyDying)
    {
        m_particles.RemoveDying();
    }
}

void FluidSolver::Predict(float dt, glm::vec2 gravity)
{
    const int count = m_particles.Count();
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    const float gx = gravity.x * dt;
    const float gy = gravity.y * dt;
    for (int i = 0; i < count; ++i)
    {
        vx[i] += gx;
        vy[i] += gy;
    }

    for (const ZoneSlot& slot : m_zones)
    {
        const FluidForceZone& zone = slot.zone;
        if (!slot.used || !zone.enabled || !(zone.radius > 0.0f) || zone.strength == 0.0f)
        {
            continue;
        }
        const float invRadius = 1.0f / zone.radius;
        const float radiusSquared = zone.radius * zone.radius;
        for (int i = 0; i < count; ++i)
        {
            const float dx = x[i] - zone.centre.x;
            const float dy = y[i] - zone.centre.y;
            const float r2 = dx * dx + dy * dy;
            if (r2 >= radiusSquared)
            {
                continue;
            }
            const float r = std::sqrt(r2);
            // A particle at the very centre is pushed upwards, the same way on every run.
            const float ux = r > 1e-6f ? dx / r : 0.0f;
            const float uy = r > 1e-6f ? dy / r : 1.0f;
            const float fade = zone.falloff == 0.0f ? 1.0f : std::pow(1.0f - r * invRadius, zone.falloff);
            const float dv = zone.strength * fade * dt;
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
        x[i] += vx[i] * dt;
        y[i] += vy[i] * dt;
    }
}

void FluidSolver::SortAndFindNeighbours(float dt)
{
    const int count = m_particles.Count();
    m_grid.Build(m_particles.m_positionX.data(), m_particles.m_positionY.data(), count, m_kernel.Radius(),
                 std::max(4 * count, 4096));
    m_particles.Permute(m_grid.Order());
    m_neighbours.Build(m_grid, m_kernel, m_particles.m_positionX.data(), m_particles.m_positionY.data(),
                       m_particles.m_invMass.data(), count);
    m_stats.neighbourPairs = m_neighbours.PairCount();

    // Where each particle started the step, for its velocity and its contacts.
    m_startX.resize(count);
    m_startY.resize(count);
    int widest = 0;
    for (int i = 0; i < count; ++i)
    {
        m_startX[i] = m_particles.m_positionX[i] - m_particles.m_velocityX[i] * dt;
        m_startY[i] = m_particles.m_positionY[i] - m_particles.m_velocityY[i] * dt;
        widest = std::max(widest, m_neighbours.m_start[i + 1] - m_neighbours.m_start[i]);
    }
    m_scratchGradX.resize(widest);
    m_scratchGradY.resize(widest);
}

void FluidSolver::FindContacts(float dt, const FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    const float* x = m_particles.m_positionX.data();
    const float* y = m_particles.m_positionY.data();
    const float* vx = m_particles.m_velocityX.data();
    const float* vy = m_particles.m_velocityY.data();
    const float radius = m_settings.particleRadius;
    // Walls lend density while the fluid they stand for, starting half a spacing past a resting particle's
    // distance, overlaps the kernel; the report looks a little way past the surface.
    const float reach = std::max(m_settings.contactRange, m_kernel.Radius() - 0.5f * m_settings.particleSpacing);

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
        // The grid holds predicted positions, up to one allowance away from where particles start.
        const float margin = 2.0f * widest + bodyMotion + reach + radius;
        int c0 = 0;
        int c1 = 0;
        int r0 = 0;
        int r1 = 0;
        if (!m_grid.ColumnRange(shape.lower.x - margin, shape.upper.x + margin, c0, c1) ||
            !m_grid.RowRange(shape.lower.y - margin, shape.upper.y + margin, r0, r1))
        {
            continue;
        }
        for (int row = r0; row <= r1; ++row)
        {
            const int end = cellStart[row * columns + c1 + 1];
            for (int i = cellStart[row * columns + c0]; i < end; ++i)
            {
                if (x[i] < shape.lower.x - margin || x[i] > shape.upper.x + margin || y[i] < shape.lower.y - margin ||
                    y[i] > shape.upper.y + margin)
                {
                    continue;
                }
                const glm::vec2 start(m_startX[i], m_startY[i]);
                glm::vec2 normal;
                const float gap = FluidColliderSet::Distance(shape, start, normal) - radius;
                if (gap > m_allowance[i] + bodyMotion + reach)
                {
                    continue;
                }
                ContactPoint& contact = m_contactScratch.emplace_back();
                contact.particle = i;
                contact.collider = c;
                contact.body = shape.body;
                contact.solid = !shape.sensor;
                contact.gap = gap;
                contact.normalX = normal.x;
                contact.normalY = normal.y;
                const glm::vec2 surface = start - normal * (gap + radius);
                contact.armX = surface.x - body.centre.x;
                contact.armY = surface.y - body.centre.y;
                const float rn = Cross(contact.armX, contact.armY, normal.x, normal.y);
                const float rt = Cross(contact.armX, contact.armY, -normal.y, normal.x);
                contact.bodyNormalInvMass = body.invMass + body.invInertia * rn * rn;
                contact.bodyTangentInvMass = body.invMass + body.invInertia * rt * rt;
                contact.friction = m_materials[m_particles.m_material[i]].friction;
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
    int widestList = 0;
    for (int i = 0; i < count; ++i)
    {
        widestList = std::max(widestList, m_contactStart[i + 1]);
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
    m_scratchWall.resize(widestList);
    m_stats.contactCandidates = static_cast<int>(m_contacts.size());
}

float FluidSolver::WallGap(const ContactPoint& contact, const FluidBody& body, float dt) const
{
    // The particle's motion since the start of the step relative to the collider's surface point.
    const int i = contact.particle;
    const float mx = m_particles.m_positionX[i] - m_startX[i] - (body.velocity.x - body.angularVelocity * contact.armY) * dt;
    const float my = m_particles.m_positionY[i] - m_startY[i] - (body.velocity.y + body.angularVelocity * contact.armX) * dt;
    return contact.gap + mx * contact.normalX + my * contact.normalY;
}

void FluidSolver::WarmStart(float dt, FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    float* pressure = m_particles.m_pressure.data();
    const float share = m_settings.warmStart;
    for (int i = 0; i < count; ++i)
    {
        pressure[i] *= share;
    }
    const int pairs = m_neighbours.PairCount();
    const int* pairI = m_neighbours.m_pairI.data();
    const int* pairJ = m_neighbours.m_pairJ.data();
    const float* gradX = m_neighbours.m_pairGradX.data();
    const float* gradY = m_neighbours.m_pairGradY.data();
    const float* invMass = m_particles.m_invMass.data();
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    for (int p = 0; p < pairs; ++p)
    {
        const int i = pairI[p];
        const int j = pairJ[p];
        const float push = pressure[i] + pressure[j];
        if (push == 0.0f)
        {
            continue;
        }
        // The pair moves apart along the gradient: i against it, j with it.
        const float px = push * gradX[p];
        const float py = push * gradY[p];
        x[i] -= px * invMass[i];
        y[i] -= py * invMass[i];
        x[j] += px * invMass[j];
        y[j] += py * invMass[j];
    }
    std::vector<FluidBody>& bodies = colliders.Bodies();
    const float halfSpacing = 0.5f * m_settings.particleSpacing;
    const float invDt = 1.0f / dt;
    for (const ContactPoint& contact : m_contacts)
    {
        const int i = contact.particle;
        if (!contact.solid || pressure[i] == 0.0f)
        {
            continue;
        }
        FluidBody& body = bodies[contact.body];
        float value = 0.0f;
        float slope = 0.0f;
        m_kernel.Boundary(WallGap(contact, body, dt) + halfSpacing, value, slope);
        if (slope == 0.0f)
        {
            continue;
        }
        // The wall pushes the particle out along its normal and takes the opposite push.
        const float px = pressure[i] * slope * contact.normalX;
        const float py = pressure[i] * slope * contact.normalY;
        x[i] -= px * invMass[i];
        y[i] -= py * invMass[i];
        body.velocity.x += px * body.invMass * invDt;
        body.velocity.y += py * body.invMass * invDt;
        body.angularVelocity += body.invInertia * Cross(contact.armX, contact.armY, px, py) * invDt;
    }
}

void FluidSolver::SolveDensityConstraint(int i, float dt, FluidColliderSet& colliders)
{
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    float* pressure = m_particles.m_pressure.data();
    const float* invMass = m_particles.m_invMass.data();
    const int* neighbour = m_neighbours.m_neighbour.data();
    const int begin = m_neighbours.m_start[i];
    const int end = m_neighbours.m_start[i + 1];
    const float radiusSquared = m_kernel.RadiusSquared();
    const float invRadius = m_kernel.InvRadius();
    float* scratchX = m_scratchGradX.data();
    float* scratchY = m_scratchGradY.data();

    const float xi = x[i];
    const float yi = y[i];
    float density = m_kernel.Self();
    float gradSumX = 0.0f;
    float gradSumY = 0.0f;
    float diagonal = 0.0f;
    for (int e = begin; e < end; ++e)
    {
        const int j = neighbour[e];
        const float dx = xi - x[j];
        const float dy = yi - y[j];
        const float r2 = dx * dx + dy * dy;
        float gx = 0.0f;
        float gy = 0.0f;
        if (r2 < radiusSquared)
        {
            const float r = std::sqrt(r2);
            const float q = 1.0f - r * invRadius;
            density += m_kernel.Value(q);
            const float slope = m_kernel.Slope(q);
            if (r > 1e-9f)
            {
                const float s = slope / r;
                gx = -s * dx;
                gy = -s * dy;
            }
            else
            {
                gx = j > i ? -slope : slope;
            }
            gradSumX += gx;
            gradSumY += gy;
            diagonal += invMass[j] * (gx * gx + gy * gy);
        }
        scratchX[e - begin] = gx;
        scratchY[e - begin] = gy;
    }

    std::vector<FluidBody>& bodies = colliders.Bodies();
    const int contactBegin = m_contactStart[i];
    const int contactEnd = m_contactStart[i + 1];
    const float halfSpacing = 0.5f * m_settings.particleSpacing;
    float* wallSlope = m_scratchWall.data();
    for (int c = contactBegin; c < contactEnd; ++c)
    {
        const ContactPoint& contact = m_contacts[c];
        float value = 0.0f;
        float slope = 0.0f;
        if (contact.solid)
        {
            m_kernel.Boundary(WallGap(contact, bodies[contact.body], dt) + halfSpacing, value, slope);
        }
        density += value;
        gradSumX += slope * contact.normalX;
        gradSumY += slope * contact.normalY;
        diagonal += contact.bodyNormalInvMass * slope * slope;
        wallSlope[c - contactBegin] = slope;
    }

    const float invMassI = invMass[i];
    diagonal += invMassI * (gradSumX * gradSumX + gradSumY * gradSumY);
    if (!(diagonal > 1e-12f))
    {
        return;
    }
    // Only compression is resisted; pressure from earlier sweeps or steps may be taken back, never go negative.
    const float error = density - 1.0f;
    const float updated = std::max(0.0f, pressure[i] + error / diagonal);
    const float change = updated - pressure[i];
    m_stats.meanCompression += std::max(error, 0.0f);
    if (change == 0.0f)
    {
        return;
    }
    pressure[i] = updated;
    x[i] = xi - change * invMassI * gradSumX;
    y[i] = yi - change * invMassI * gradSumY;
    for (int e = begin; e < end; ++e)
    {
        const int j = neighbour[e];
        const float s = change * invMass[j];
        x[j] += s * scratchX[e - begin];
        y[j] += s * scratchY[e - begin];
    }
    const float invDt = 1.0f / dt;
    for (int c = contactBegin; c < contactEnd; ++c)
    {
        const ContactPoint& contact = m_contacts[c];
        const float slope = wallSlope[c - contactBegin];
        if (slope == 0.0f || contact.bodyNormalInvMass == 0.0f)
        {
            continue;
        }
        FluidBody& body = bodies[contact.body];
        const float px = change * slope * contact.normalX * invDt;
        const float py = change * slope * contact.normalY * invDt;
        body.velocity.x += px * body.invMass;
        body.velocity.y += py * body.invMass;
        body.angularVelocity += body.invInertia * Cross(contact.armX, contact.armY, px, py);
    }
}

void FluidSolver::SolveContact(ContactPoint& contact, float dt, FluidColliderSet& colliders)
{
    FluidBody& body = colliders.Bodies()[contact.body];
    const int i = contact.particle;
    float& x = m_particles.m_positionX[i];
    float& y = m_particles.m_positionY[i];
    const float invMass = m_particles.m_invMass[i];
    const float nx = contact.normalX;
    const float ny = contact.normalY;
    const float slop = m_settings.contactSlop;
    const float invDt = 1.0f / dt;

    // Keep the particle out of the collider, allowing the slop; one that started deeper is pushed out by half of
    // its depth per step rather than all at once.
    const float target = contact.gap >= -slop ? -slop : 0.5f * (contact.gap - slop);
    const float gap = WallGap(contact, body, dt);
    const float normalMass = 1.0f / (invMass + contact.bodyNormalInvMass);
    float lambda = (target - gap) * normalMass;
    const float accumulated = std::max(contact.normalImpulse + lambda, 0.0f);
    lambda = accumulated - contact.normalImpulse;
    contact.normalImpulse = accumulated;
    if (lambda != 0.0f)
    {
        x += lambda * nx * invMass;
        y += lambda * ny * invMass;
        body.velocity.x -= lambda * nx * body.invMass * invDt;
        body.velocity.y -= lambda * ny * body.invMass * invDt;
        body.angularVelocity -= body.invInertia * Cross(contact.armX, contact.armY, nx, ny) * lambda * invDt;
    }
    if (contact.normalImpulse <= 0.0f || contact.friction <= 0.0f)
    {
        return;
    }
    // Friction: cancel the sliding along the surface, within the friction cone of the normal push.
    const float tx = -ny;
    const float ty = nx;
    const float mx = x - m_startX[i] - (body.velocity.x - body.angularVelocity * contact.armY) * dt;
    const float my = y - m_startY[i] - (body.velocity.y + body.angularVelocity * contact.armX) * dt;
    const float slide = mx * tx + my * ty;
    const float limit = contact.friction * contact.normalImpulse;
    float friction = -slide / (invMass + contact.bodyTangentInvMass);
    const float total = std::clamp(contact.tangentImpulse + friction, -limit, limit);
    friction = total - contact.tangentImpulse;
    contact.tangentImpulse = total;
    x += friction * tx * invMass;
    y += friction * ty * invMass;
    body.velocity.x -= friction * tx * body.invMass * invDt;
    body.velocity.y -= friction * ty * body.invMass * invDt;
    body.angularVelocity -= body.invInertia * Cross(contact.armX, contact.armY, tx, ty) * friction * invDt;
}

void FluidSolver::SolveDensity(float dt, FluidColliderSet& colliders)
{
    const int count = m_particles.Count();
    const int* contactStart = m_contactStart.data();
    const int maxSweeps = std::max(1, m_settings.maxIterations);
    const int minSweeps = std::clamp(m_settings.minIterations, 1, maxSweeps);
    int sweep = 0;
    float meanCompression = 0.0f;
    while (sweep < maxSweeps)
    {
        const bool forward = (sweep & 1) == 0;
        m_stats.meanCompression = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            const int i = forward ? k : count - 1 - k;
            SolveDensityConstraint(i, dt, colliders);
            for (int c = contactStart[i]; c < contactStart[i + 1]; ++c)
            {
                if (m_contacts[c].solid)
                {
                    SolveContact(m_contacts[c], dt, colliders);
                }
            }
        }
        ++sweep;
        meanCompression = m_stats.meanCompression / static_cast<float>(count);
        if (sweep >= minSweeps && meanCompression < m_settings.densityTolerance)
        {
            break;
        }
    }
    // A last pass over the contacts alone, so that the final density pushes leave no particle inside a wall.
    for (ContactPoint& contact : m_contacts)
    {
        if (contact.solid)
        {
            SolveContact(contact, dt, colliders);
        }
    }
    m_stats.iterations = sweep;
    m_stats.meanCompression = meanCompression;
}

void FluidSolver::UpdateVelocities(float dt)
{
    const int count = m_particles.Count();
    float* x = m_particles.m_positionX.data();
    float* y = m_particles.m_positionY.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    const float* startX = m_startX.data();
    const float* startY = m_startY.data();
    const float* allowance = m_allowance.data();
    const float invDt = 1.0f / dt;
    for (int i = 0; i < count; ++i)
    {
        float mx = x[i] - startX[i];
        float my = y[i] - startY[i];
        const float move2 = mx * mx + my * my;
        const float reach = allowance[i];
        if (move2 > reach * reach)
        {
            // Colliders were only searched this far: going farther could tunnel through a thin one. Pulling back
            // along the path keeps the particle on the free side of every wall it was kept out of.
            const float scale = reach / std::sqrt(move2);
            mx *= scale;
            my *= scale;
            x[i] = startX[i] + mx;
            y[i] = startY[i] + my;
        }
        vx[i] = mx * invDt;
        vy[i] = my * invDt;
    }
}

void FluidSolver::ApplyViscosity(float dt)
{
    // Per-material share of the relative velocity removed per step, from a rate per second.
    m_viscosityShare.resize(m_materials.size());
    bool any = false;
    for (std::size_t m = 0; m < m_materials.size(); ++m)
    {
        m_viscosityShare[m] = 1.0f - std::exp(-std::max(0.0f, m_materials[m].viscosity) * dt);
        any = any || m_viscosityShare[m] > 0.0f;
    }
    if (!any)
    {
        return;
    }
    const float* share = m_viscosityShare.data();
    const int pairs = m_neighbours.PairCount();
    const int* pairI = m_neighbours.m_pairI.data();
    const int* pairJ = m_neighbours.m_pairJ.data();
    const float* pairW = m_neighbours.m_pairW.data();
    const float* invMass = m_particles.m_invMass.data();
    const std::int32_t* material = m_particles.m_material.data();
    float* vx = m_particles.m_velocityX.data();
    float* vy = m_particles.m_velocityY.data();
    for (int p = 0; p < pairs; ++p)
    {
        const int i = pairI[p];
        const int j = pairJ[p];
        const float k = 0.5f * (share[material[i]] + share[material[j]]) * pairW[p];
        // Exchange momentum with the pair's reduced mass, so that heavy and light fluids mix correctly.
        const float exchange = k / (invMass[i] + invMass[j]);
        const float px = exchange * (vx[j] - vx[i]);
        const float py = exchange * (vy[j] - vy[i]);
        vx[i] += px * invMass[i];
        vy[i] += py * invMass[i];
        vx[j] -= px * invMass[j];
        vy[j] -= py * invMass[j];
    }
}

void FluidSolver::BuildReport(float dt, const FluidColliderSet& colliders)
{
    const std::vector<FluidCollider>& shapes = colliders.Colliders();
    const std::vector<FluidBody>& bodies = colliders.Bodies();
    const float radius = m_settings.particleRadius;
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
        glm::vec2 p = GetParticlePosition(contact.particle);
        if (body.velocity != glm::vec2(0.0f) || body.angularVelocity != 0.0f)
        {
            // Measure against the pose the body reaches in its own step: move the particle back by that motion.
            const glm::vec2 relative = p - body.centre - body.velocity * dt;
            const float angle = -body.angularVelocity * dt;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            p = body.centre + glm::vec2(c * relative.x - s * relative.y, s * relative.x + c * relative.y);
        }
        glm::vec2 normal;
        const float distance = FluidColliderSet::Distance(shape, p, normal) - radius;
        if (distance > range)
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

std::size_t FluidSolver::MemoryBytes() const
{
    return m_particles.MemoryBytes() + m_grid.MemoryBytes() + m_neighbours.MemoryBytes() +
           (m_allowance.capacity() + m_startX.capacity() + m_startY.capacity() + m_scratchGradX.capacity() +
            m_scratchGradY.capacity() + m_scratchWall.capacity() + m_viscosityShare.capacity()) *
               sizeof(float) +
           (m_contacts.capacity() + m_contactScratch.capacity()) * sizeof(ContactPoint) +
           m_contactStart.capacity() * sizeof(int) + m_report.capacity() * sizeof(FluidContact) +
           m_materials.capacity() * sizeof(FluidMaterial) + m_emitters.capacity() * sizeof(Emitter);
}

} // namespace platform
