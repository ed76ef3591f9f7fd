#include "FluidRenderer.h"

#include "FluidSolver.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{

FluidSolver* FluidRenderer::Solver() const
{
    if (FluidSolver* solver = m_solver.Get())
    {
        return solver;
    }
    return FluidSolver::FindFor(*this);
}

bool FluidRenderer::IsFluidDrawn() const
{
    return IsActiveAndEnabled() && Solver() != nullptr;
}

int FluidRenderer::Count() const
{
    const FluidSolver* solver = Solver();
    return solver != nullptr ? solver->GetParticleCount() : 0;
}

Vector2 FluidRenderer::Position(int index) const
{
    const FluidSolver* solver = Solver();
    if (solver == nullptr)
    {
        return Vector2(0.0f);
    }
    const FluidSimulation& simulation = solver->Simulation();
    return Vector2(simulation.GetPositionsX()[static_cast<std::size_t>(index)],
                   simulation.GetPositionsY()[static_cast<std::size_t>(index)]);
}

int FluidRenderer::Kind(int index) const
{
    const FluidSolver* solver = Solver();
    return solver != nullptr ? solver->GetParticleKind(index) : 0;
}

Color FluidRenderer::ColorOf(int kind) const
{
    const FluidSolver* solver = Solver();
    return solver != nullptr ? solver->GetKind(kind).m_color : Color{0.2f, 0.45f, 0.95f, 0.85f};
}

bool FluidRenderer::Glows(int kind) const
{
    const FluidSolver* solver = Solver();
    return solver != nullptr && solver->GetKind(kind).m_glows;
}

float FluidRenderer::FluidDepth() const
{
    return GetNode().Position().z;
}

PLATFORM_COMPONENT(FluidRenderer, field("m_solver", &FluidRenderer::m_solver),
                   field("m_particleRadius", &FluidRenderer::m_particleRadius),
                   field("m_sortingOrder", &FluidRenderer::m_sortingOrder));

} // namespace platform
