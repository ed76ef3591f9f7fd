/*
 * Lets the liquid drawing read a solver's particles and their looks straight from the simulation,
 * with no copy kept here. Position and Kind need a solver; without one Count is 0, so a loop up to
 * Count never calls them. Kind's result is the key that ColorOf and Glows look up.
 */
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

// A particle's kind for drawing is the simulation material it was made with; its look is that material's.
int FluidRenderer::Kind(int index) const
{
    return m_solver.Get()->Simulation().GetParticleMaterial(index);
}

Color FluidRenderer::ColorOf(int kind) const
{
    const FluidSolver* solver = m_solver.Get();
    const FluidMaterialSettings* settings = solver ? solver->SettingsOfSimulationMaterial(kind) : nullptr;
    return settings ? settings->color : Color::White();
}

bool FluidRenderer::Glows(int kind) const
{
    const FluidSolver* solver = m_solver.Get();
    const FluidMaterialSettings* settings = solver ? solver->SettingsOfSimulationMaterial(kind) : nullptr;
    return settings && settings->glows;
}

float FluidRenderer::ParticleRadius() const
{
    const FluidSolver* solver = m_solver.Get();
    // Wide enough for neighbours at rest to overlap: spacing 0.075 gives radius 0.0675, a disc
    // 0.135 across.
    return solver ? solver->Simulation().Settings().particleSpacing * 0.9f : 0.08f;
}

float FluidRenderer::FluidDepth() const
{
    // Depth comes from this component's node, even when the solver sits on another.
    return GetNode().Position().z;
}

PLATFORM_COMPONENT(FluidRenderer, FIELD(m_solver), FIELD(m_sortingOrder));
} // namespace platform
