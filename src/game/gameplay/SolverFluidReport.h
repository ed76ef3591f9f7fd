#pragma once

#include "FluidReport.h"

#include "platform/fluid/FluidContactReport.h"
#include "platform/fluid/FluidSolver.h"

// The actors' view of one solver step: the report in order, with the solver's look-ups behind it.
class SolverFluidReport final : public FluidReport
{
  public:
    SolverFluidReport(platform::FluidSolver& solver, const platform::FluidContactReport& contacts)
        : m_solver(solver), m_contacts(contacts)
    {
    }

    int Count() const override
    {
        return m_contacts.Count();
    }
    int Particle(int contact) const override
    {
        return m_contacts.Particle(contact);
    }
    int ColliderId(int contact) const override
    {
        return m_contacts.ColliderId(contact);
    }
    float Distance(int contact) const override
    {
        return m_contacts.Distance(contact);
    }
    platform::Collider* ResolveCollider(int colliderId) const override;
    FluidKind KindOf(int particle) const override;
    platform::Vector3 ParticlePosition(int particle) const override
    {
        return m_solver.GetParticlePosition(particle);
    }
    void KillParticle(int particle) override
    {
        m_solver.KillParticle(particle);
    }

  private:
    platform::FluidSolver& m_solver;
    const platform::FluidContactReport& m_contacts;
};
