#pragma once

#include "Drawable.h"

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace platform
{
// Particles the fluid pass draws as liquid. The fluid service's renderer component implements this; every
// instance is listed from construction to destruction, and IsFluidDrawn() says whether it shows this frame.
// Sources with the same sorting order are drawn together, so two liquids meeting blend into one surface.
class FluidDrawSource
{
  public:
    FluidDrawSource();
    virtual ~FluidDrawSource();
    FluidDrawSource(const FluidDrawSource&) = delete;
    FluidDrawSource& operator=(const FluidDrawSource&) = delete;

    virtual bool IsFluidDrawn() const = 0;
    virtual int Count() const = 0;
    virtual Vector2 Position(int index) const = 0; // world x, y
    virtual int Kind(int index) const = 0;
    virtual Color ColorOf(int kind) const = 0;
    // Glowing kinds (a material that glows) get a hot core and a halo instead of a lit surface.
    virtual bool Glows(int /*kind*/) const
    {
        return false;
    }
    // Radius of one particle, world units; the drawn blob reaches a little past it so neighbours merge.
    virtual float ParticleRadius() const
    {
        return 0.08f;
    }
    // Order within the fluid layer (RenderOrder::FLUID: over characters, under walls).
    virtual int FluidSortingOrder() const
    {
        return 0;
    }
    virtual float FluidDepth() const
    {
        return 0.0f;
    } // world z, for ordering against shapes

    uint64_t FluidSequence() const
    {
        return m_sequence;
    }
    static const std::vector<FluidDrawSource*>& All();

  private:
    uint64_t m_sequence;
};

// A fixed particle list, for tests, benchmarks and tools.
class FluidParticleList final : public FluidDrawSource
{
  public:
    struct Look
    {
        Color color;
        bool glows = false;
    };
    std::vector<Vector2> positions;
    std::vector<int> kinds;
    std::vector<Look> looks; // by kind
    float radius = 0.08f;
    int sortingOrder = 0;
    bool drawn = true;

    bool IsFluidDrawn() const override
    {
        return drawn;
    }
    int Count() const override
    {
        return static_cast<int>(positions.size());
    }
    Vector2 Position(int index) const override
    {
        return positions[static_cast<size_t>(index)];
    }
    int Kind(int index) const override
    {
        return kinds[static_cast<size_t>(index)];
    }
    Color ColorOf(int kind) const override;
    bool Glows(int kind) const override;
    float ParticleRadius() const override
    {
        return radius;
    }
    int FluidSortingOrder() const override
    {
        return sortingOrder;
    }
};
} // namespace platform
