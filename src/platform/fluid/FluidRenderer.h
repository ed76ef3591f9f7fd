#pragma once

#include "platform/render/FluidDrawSource.h"
#include "platform/scene/Component.h"

namespace platform
{
class FluidSolver;

// Shows a solver's particles through the renderer's fluid pass: positions, kinds (the solver's materials) and their
// colours. Disabling it hides the fluid; the simulation goes on.
class FluidRenderer final : public Component, public FluidDrawSource
{
  public:
    // None: the solver on this node or an ancestor, else the first in the loaded scenes.
    Weak<FluidSolver> m_solver;
    // Radius of a drawn particle, world units; a little more than the collision radius so neighbours merge.
    float m_particleRadius = 0.08f;
    int m_sortingOrder = 0;

    bool IsFluidDrawn() const override;
    int Count() const override;
    Vector2 Position(int index) const override;
    int Kind(int index) const override;
    Color ColorOf(int kind) const override;
    bool Glows(int kind) const override;
    float ParticleRadius() const override
    {
        return m_particleRadius;
    }
    int FluidSortingOrder() const override
    {
        return m_sortingOrder;
    }
    float FluidDepth() const override;

  private:
    FluidSolver* Solver() const;
};

} // namespace platform
