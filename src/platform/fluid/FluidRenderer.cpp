#include "FluidRenderer.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace platform
{
void FluidRenderer::Awake()
{
    if (!m_solver)
        m_solver = GetComponent<FluidSolver>();
}

bool FluidRenderer::IsFluidDrawn() const
{
    return m_solver && IsActiveAndEnabled();
}

int FluidRenderer::Count() const
{
    const FluidSolver* solver = m_solver.Get();
    return solver ? solver->Simulation().GetParticleCount() : 0;
}

Vector2 FluidRenderer::Position(int index) const
{
    const glm::vec2 p = m_solver.Get()->Simulation().GetParticlePosition(index);
    return {p.x, p.y};
}

int FluidRenderer::Kind(int index) const
{
    // Materials are added water first, then lava, so the material index is the kind.
    return m_solver.Get()->Simulation().GetParticleMaterial(index);
}

Color FluidRenderer::ColorOf(int kind) const
{
    const FluidSolver* solver = m_solver.Get();
    if (!solver)
        return Color::White();
    return solver->MaterialSettings(static_cast<FluidKind>(kind)).color;
}

bool FluidRenderer::Glows(int kind) const
{
    const FluidSolver* solver = m_solver.Get();
    return solver && solver->MaterialSettings(static_cast<FluidKind>(kind)).glows;
}

float FluidRenderer::ParticleRadius() const
{
    const FluidSolver* solver = m_solver.Get();
    return solver ? solver->Simulation().Settings().particleSpacing * 0.9f : 0.08f;
}

float FluidRenderer::FluidDepth() const
{
    return GetNode().Position().z;
}

PLATFORM_COMPONENT(FluidRenderer, FIELD(m_solver), FIELD(m_sortingOrder));
} // namespace platform
