#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform
{
class FluidSolver;

enum class FluidEmitterShape
{
    BOX = 0,
    CIRCLE = 1,
};
PLATFORM_ENUM(FluidEmitterShape, {{"BOX", FluidEmitterShape::BOX}, {"CIRCLE", FluidEmitterShape::CIRCLE}})

// A body of fluid. When enabled on an active node it fills its shape, given in the node's space, with particles at
// the solver's rest spacing; their kind comes from the node's tag ("Water", "Lava"). When disabled or destroyed its
// particles go.
class FluidEmitter final : public Component
{
  public:
    // The solver to fill; none: the one on this node or an ancestor, else the first in the loaded scenes.
    Weak<FluidSolver> m_solver;
    FluidEmitterShape m_shape = FluidEmitterShape::BOX;
    // Offset of the shape's centre, and the box's size or the circle's radius, in the node's space.
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f, 1.0f, 1.0f};
    float m_radius = 0.5f;
    // Velocity the particles start with, world units per second.
    Vector3 m_velocity{0.0f};

    // The solver the particles went to (nullptr while disabled) and how many of them are still alive.
    FluidSolver* Solver() const;
    int ParticleCount() const;
    // The kind (solver material) of the particles, from the node's tag when they were made.
    int Kind() const
    {
        return m_kind;
    }
    // Removes the particles and fills the shape again.
    void Refill();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fill();
    void Release();

    Weak<FluidSolver> m_filled;
    int m_emitter = -1;
    int m_kind = 0;
};

} // namespace platform
