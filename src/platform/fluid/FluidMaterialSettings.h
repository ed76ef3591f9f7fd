#pragma once

#include "FluidMaterial.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"

#include <string>

namespace platform
{
// One kind of fluid as a designer writes it in a solver's data: the tag of the emitters that pour it, which also
// names it, and how it flows and looks.
struct FluidMaterialSettings
{
    std::string tag;
    float density = 1.0f;
    float viscosity = 1.0f;
    float liveliness = 0.95f;
    float wallDrag = 0.0f;
    float friction = 0.1f;
    Color color{0.2f, 0.45f, 0.95f, 0.85f};
    bool glows = false; // drawn with a hot core and a halo

    FluidMaterial ToMaterial() const
    {
        FluidMaterial m;
        m.density = density;
        m.viscosity = viscosity;
        m.liveliness = liveliness;
        m.wallDrag = wallDrag;
        m.friction = friction;
        m.colour = {color.r, color.g, color.b, color.a};
        return m;
    }
};
PLATFORM_RECORD(FluidMaterialSettings, FIELD(tag), bounded(FIELD(density), Above(0)),
                bounded(FIELD(viscosity), AtLeast(0)), bounded(FIELD(liveliness), Between(0, 1)),
                bounded(FIELD(wallDrag), AtLeast(0)), bounded(FIELD(friction), AtLeast(0)), FIELD(color), FIELD(glows))
} // namespace platform
