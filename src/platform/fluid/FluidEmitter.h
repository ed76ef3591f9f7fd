#pragma once

#include "FluidSolver.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform
{
// A body of liquid: when its node first becomes active it fills its shape (in the node's space) with particles of
// the solver's material its node's tag names. Destroying it ends its particles.
class FluidEmitter final : public Component
{
  public:
    enum class Shape
    {
        BOX,
        CIRCLE
    };

    Shape m_shape = Shape::BOX;
    Vector2 m_size{1.0f, 1.0f}; // box
    float m_radius = 0.5f;      // circle
    Weak<FluidSolver> m_solver; // the scene's solver when left empty

    int EmitterId() const
    {
        return m_emitterId;
    }
    int ParticlesMade() const
    {
        return m_particlesMade;
    }

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    int m_emitterId = -1;
    int m_particlesMade = 0;
    bool m_filled = false;
};
PLATFORM_ENUM(FluidEmitter::Shape, {{"BOX", FluidEmitter::Shape::BOX}, {"CIRCLE", FluidEmitter::Shape::CIRCLE}})
} // namespace platform
