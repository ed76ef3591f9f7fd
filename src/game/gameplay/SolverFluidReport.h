/*
 * Presents one solver step's contacts through the FluidReport interface, mostly by forwarding to
 * the solver. It keeps references to the solver and the contact list, so both must outlive it. The
 * material indices of water and lava are looked up once at construction, which leaves only integer
 * comparisons for each particle.
 */
#pragma once

#include "FluidReport.h"

#include "platform/fluid/FluidSolver.h"

// A solver step's report as the actors read it.
class SolverFluidReport final : public FluidReport
{
  public:
    SolverFluidReport(platform::FluidSolver& solver, const platform::FluidSolver::ContactReport& contacts)
        : m_solver(solver), m_contacts(contacts), m_waterMaterial(solver.MaterialIndex(WATER_TAG)),
          m_lavaMaterial(solver.MaterialIndex(LAVA_TAG))
    {
    }

    int Count() const override
    {
        return static_cast<int>(m_contacts.size());
    }
    int Particle(int contact) const override
    {
        return At(contact).particle;
    }
    int ColliderId(int contact) const override
    {
        return At(contact).colliderId;
    }
    float Distance(int contact) const override
    {
        return At(contact).distance;
    }
    platform::Collider* ResolveCollider(int colliderId) const override
    {
        return m_solver.ResolveCollider(colliderId);
    }
    FluidKind KindOf(int particle) const override
    {
        const int material = m_solver.MaterialOf(particle);
        // Negative materials must go before the comparisons: without water in the solver
        // m_waterMaterial is -1, and a particle of material -1 would pass for water.
        if (material < 0)
            return FluidKind::NONE;
        return material == m_waterMaterial ? FluidKind::WATER
                                           : (material == m_lavaMaterial ? FluidKind::LAVA : FluidKind::NONE);
    }
    platform::Vector3 ParticlePosition(int particle) const override
    {
        return m_solver.ParticlePosition(particle);
    }
    void KillParticle(int particle) override
    {
        m_solver.KillParticle(particle);
    }
    // The values are contact indices, to be passed to Distance or Particle, not particle indices.
    std::span<const int> ContactsOf(int colliderId) override
    {
        return m_solver.ContactsOf(colliderId);
    }

  private:
    const platform::FluidContact& At(int contact) const
    {
        // Unchecked: contact must lie from 0 to Count() - 1, and a negative one would become a
        // huge index in the cast.
        return m_contacts[static_cast<size_t>(contact)];
    }

    platform::FluidSolver& m_solver;
    const platform::FluidSolver::ContactReport& m_contacts;
    // The solver's materials for the game's kinds, -1 when it has none of one.
    int m_waterMaterial;
    int m_lavaMaterial;
};
