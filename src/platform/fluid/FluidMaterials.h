#pragma once

#include "FluidMaterial.h"

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace platform
{

// The settings of one kind of fluid, chosen by the tag of an emitter's node.
struct FluidKindSettings
{
    std::string m_tag;
    // Mass per unit area, like the rigid bodies' densities: a body lighter than this floats.
    float m_density = 1.0f;
    // Rate (1/s) at which the fluid's velocity evens out with its neighbourhood's and the walls': high values flow
    // slowly and thickly.
    float m_viscosity = 1.0f;
    // Rate (1/s) at which particles take on the velocity of a surface they touch: high values creep and stick.
    float m_wallDrag = 0.0f;
    float m_friction = 0.1f;
    // Share of a particle's own motion kept from step to step against the smooth flow around it (0..1): near 1
    // splashes and swirls, lower values settle calmly.
    float m_liveliness = 0.9f;
    Color m_color{0.2f, 0.45f, 0.95f, 0.85f};
    // Drawn with a hot core and a halo rather than a lit surface.
    bool m_glows = false;

    FluidMaterial ToMaterial() const;
};
PLATFORM_RECORD(FluidKindSettings, field("m_tag", &FluidKindSettings::m_tag),
                field("m_density", &FluidKindSettings::m_density),
                field("m_viscosity", &FluidKindSettings::m_viscosity),
                field("m_wallDrag", &FluidKindSettings::m_wallDrag),
                field("m_friction", &FluidKindSettings::m_friction),
                field("m_liveliness", &FluidKindSettings::m_liveliness), field("m_color", &FluidKindSettings::m_color),
                field("m_glows", &FluidKindSettings::m_glows))

// Designer asset: the fluid kinds a solver knows, by emitter tag ("Water", "Lava"). An emitter whose tag no kind
// names uses the first kind.
class FluidMaterials final : public Asset
{
  public:
    std::vector<FluidKindSettings> m_kinds;

    bool CheckLoaded(LoadContext& ctx) override;

    // Water and lava as the game ships them, for a solver given no asset.
    static const FluidMaterials& Defaults();
};

} // namespace platform
