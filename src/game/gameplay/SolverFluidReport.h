#pragma once

#include "FluidReport.h"

#include "platform/fluid/FluidSolver.h"

// A solver step's report as the actors read it.
class SolverFluidReport final : public FluidReport
{
  public:
    SolverFluidReport(platform::FluidSolver& solver, const platform::FluidSolver::ContactReport& contacts)
        : m_solver(solver), m_contacts(contacts)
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
        switch (m_solver.KindOf(particle))
        {
        case platform::FluidKind::WATER:
            return FluidKind::WATER;
        case platform::FluidKind::LAVA:
            return FluidKind::LAVA;
        default:
            return FluidKind::NONE;
        }
    }
    platform::Vector3 ParticlePosition(int particle) const override
    {
        return m_solver.ParticlePosition(particle);
    }
    void KillParticle(int particle) override
    {
        m_solver.KillParticle(particle);
    }
    std::span<const int> ContactsOf(int colliderId) override
    {
        return m_solver.ContactsOf(colliderId);
    }

  private:
    const platform::FluidContact& At(int contact) const
    {
        return m_contacts[static_cast<size_t>(contact)];
    }

    platform::FluidSolver& m_solver;
    const platform::FluidSolver::ContactReport& m_contacts;
};
