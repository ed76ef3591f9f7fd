#include "FluidEmitter.h"

#include "FluidSolver.h"

#include "platform/app/Log.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace platform
{

FluidSolver* FluidEmitter::Solver() const
{
    return m_filled.Get();
}

int FluidEmitter::ParticleCount() const
{
    const FluidSolver* solver = m_filled.Get();
    return solver != nullptr ? solver->Simulation().GetEmitterParticleCount(m_emitter) : 0;
}

void FluidEmitter::OnEnable()
{
    Fill();
}

void FluidEmitter::OnDisable()
{
    Release();
}

void FluidEmitter::Refill()
{
    Release();
    if (IsActiveAndEnabled())
    {
        Fill();
    }
}

void FluidEmitter::Fill()
{
    FluidSolver* solver = m_solver.Get();
    if (solver == nullptr)
    {
        solver = FluidSolver::FindFor(*this);
    }
    if (solver == nullptr)
    {
        Log::Warning("FluidEmitter on \"" + GetNode().Path() + "\": no FluidSolver in the loaded scenes");
        return;
    }
    m_kind = solver->KindForTag(GetNode().tag);
    m_emitter = solver->RegisterEmitter(*this, m_kind);
    if (m_emitter < 0)
    {
        return;
    }
    m_filled = Weak<FluidSolver>(solver);

    // The shape in world space: its centre, its axes with the node's rotation and scale in the x-y plane.
    const Node& node = GetNode();
    const Vector3 centre = node.TransformPoint(m_center);
    const Vector3 axisX = node.TransformVector(Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 axisY = node.TransformVector(Vector3(0.0f, 1.0f, 0.0f));
    const float scaleX = glm::length(glm::vec2(axisX.x, axisX.y));
    const float scaleY = glm::length(glm::vec2(axisY.x, axisY.y));
    const float angle = std::atan2(axisX.y, axisX.x);
    const glm::vec2 at(centre.x, centre.y);
    const glm::vec2 velocity(m_velocity.x, m_velocity.y);
    FluidSimulation& simulation = solver->Simulation();
    if (m_shape == FluidEmitterShape::CIRCLE)
    {
        simulation.FillEllipse(m_emitter, at, glm::vec2(m_radius * scaleX, m_radius * scaleY), angle, velocity);
    }
    else
    {
        simulation.FillBox(m_emitter, at, 0.5f * glm::vec2(m_size.x * scaleX, m_size.y * scaleY), angle, velocity);
    }
}

void FluidEmitter::Release()
{
    if (FluidSolver* solver = m_filled.Get())
    {
        solver->UnregisterEmitter(*this, m_emitter);
    }
    m_filled.Reset();
    m_emitter = -1;
}

PLATFORM_COMPONENT(FluidEmitter, field("m_solver", &FluidEmitter::m_solver), field("m_shape", &FluidEmitter::m_shape),
                   field("m_center", &FluidEmitter::m_center), field("m_size", &FluidEmitter::m_size),
                   field("m_radius", &FluidEmitter::m_radius), field("m_velocity", &FluidEmitter::m_velocity));

} // namespace platform
