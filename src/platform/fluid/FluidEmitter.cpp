/*
 * Fills a box or ellipse with particles in the solver's simulation, once in the component's life.
 * The first enable that finds a solver registers the emitter, and the id it gets back labels the
 * fill; destruction hands that id back to the solver.
 */
#include "FluidEmitter.h"

#include "platform/app/Log.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace platform
{
void FluidEmitter::OnEnable()
{
    if (m_filled)
        return;
    FluidSolver* solver = m_solver.Get();
    if (!solver)
        solver = FluidSolver::Find();
    if (!solver)
    {
        Log::Warning("FluidEmitter '" + GetNode().Path() + "' found no fluid solver; it makes no particles");
        return;
    }
    m_solver = solver;
    // Set only once a solver is found, so an enable without one is tried again at the next, while
    // a tag that names no fluid is not.
    m_filled = true;
    m_emitterId = solver->RegisterEmitter(*this);
    if (m_emitterId < 0)
    {
        Log::Warning("FluidEmitter '" + GetNode().Path() + "' is tagged \"" + GetNode().tag +
                     "\", which names none of the solver's fluids; it makes no particles");
        return;
    }
    const Node& node = GetNode();
    const Vector3 position = node.Position();
    const Vector3 scale = node.LossyScale();
    const Vector3 right = node.Rotation() * Vector3(1, 0, 0);
    const float angle = std::atan2(right.y, right.x);
    const glm::vec2 centre(position.x, position.y);
    FluidSimulation& simulation = solver->Simulation();
    // Both fills get half extents: a box 2 wide at scale 3 passes 3, a radius of 0.5 passes 1.5. A
    // mirrored node's negative scale still gives positive extents.
    if (m_shape == Shape::BOX)
        m_particlesMade = simulation.FillBox(
            m_emitterId, centre, {std::abs(m_size.x * scale.x) * 0.5f, std::abs(m_size.y * scale.y) * 0.5f}, angle);
    else
        m_particlesMade = simulation.FillEllipse(m_emitterId, centre,
                                                 {std::abs(m_radius * scale.x), std::abs(m_radius * scale.y)}, angle);
}

void FluidEmitter::OnDestroy()
{
    if (FluidSolver* solver = m_solver.Get())
        solver->UnregisterEmitter(m_emitterId);
    m_emitterId = -1;
}

PLATFORM_COMPONENT(FluidEmitter, FIELD(m_shape), bounded(FIELD(m_size), Bounds{0, true, MAX_DISTANCE}),
                   bounded(FIELD(m_radius), Bounds{0, true, MAX_DISTANCE}), FIELD(m_solver));
} // namespace platform
