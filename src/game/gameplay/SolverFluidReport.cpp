#include "SolverFluidReport.h"

platform::Collider* SolverFluidReport::ResolveCollider(int colliderId) const
{
    return platform::FluidSolver::GetCollider(colliderId);
}

FluidKind SolverFluidReport::KindOf(int particle) const
{
    // The kind is the tag of the particle's emitter's node, read now.
    const std::string& tag = m_solver.GetParticleTag(particle);
    if (tag == "Water")
        return FluidKind::WATER;
    if (tag == "Lava")
        return FluidKind::LAVA;
    return FluidKind::NONE;
}
