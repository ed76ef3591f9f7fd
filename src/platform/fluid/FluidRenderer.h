#pragma once

#include "FluidSolver.h"
#include "platform/render/FluidDrawSource.h"
#include "platform/scene/Component.h"

namespace platform
{
// Shows a solver's particles as liquid while enabled.
class FluidRenderer final : public Component, public FluidDrawSource
{
public:
    Weak<FluidSolver> m_solver;  // the solver on the same node when left empty
    int m_sortingOrder = 0;

    bool IsFluidDrawn() const override;
    int Count() const override;
    Vector2 Position(int index) const override;
    int Kind(int index) const override;
    Color ColorOf(int kind) const override;
    bool Glows(int kind) const override;
    float ParticleRadius() const override;
    int FluidSortingOrder() const override { return m_sortingOrder; }
    float FluidDepth() const override;

protected:
    void Awake() override;
};
}  // namespace platform
