/*
 * Turns the fluid kinds a designer lists into solver materials, checks such a list, and supplies a
 * built-in one for water and lava. CheckLoaded enforces the ranges, while ToMaterial copies the
 * values unchecked, so kinds built in code must keep the ranges themselves. The tag and the glow
 * flag stay in the settings, as the material has no field for them.
 */
#include "FluidMaterials.h"

#include "platform/data/LoadContext.h"

#include <set>

namespace platform
{

FluidMaterial FluidKindSettings::ToMaterial() const
{
    FluidMaterial material;
    material.density = m_density;
    material.viscosity = m_viscosity;
    material.wallDrag = m_wallDrag;
    material.friction = m_friction;
    material.liveliness = m_liveliness;
    material.colour = glm::vec4(m_color.r, m_color.g, m_color.b, m_color.a);
    return material;
}

bool FluidMaterials::CheckLoaded(LoadContext& ctx)
{
    bool ok = true;
    if (m_kinds.empty())
    {
        ok = ctx.Fail("m_kinds: at least one fluid kind is needed");
    }
    std::set<std::string> tags;
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
    {
        const FluidKindSettings& kind = m_kinds[i];
        const std::string where = "m_kinds[" + std::to_string(i) + "]";
        // With "Water" at 0 and again at 1, the second insert reports false and the message names
        // index 1.
        if (!tags.insert(kind.m_tag).second)
        {
            // Fail stands left of && so that it still runs when ok is already false; swapped, the
            // short circuit would swallow later messages.
            ok = ctx.Fail(where + ".m_tag: \"" + kind.m_tag + "\" is listed twice") && ok;
        }
        // Negated comparisons, here and below, also reject NaN.
        if (!(kind.m_density > 0.0f))
        {
            ok = ctx.Fail(where + ".m_density: must be above zero") && ok;
        }
        if (!(kind.m_viscosity >= 0.0f) || !(kind.m_wallDrag >= 0.0f) || !(kind.m_friction >= 0.0f))
        {
            ok = ctx.Fail(where + ": viscosity, wall drag and friction must not be negative") && ok;
        }
        if (!(kind.m_liveliness >= 0.0f && kind.m_liveliness <= 1.0f))
        {
            ok = ctx.Fail(where + ".m_liveliness: must lie in 0..1") && ok;
        }
    }
    return ok;
}

const FluidMaterials& FluidMaterials::Defaults()
{
    static FluidMaterials defaults;
    // A local static's initialiser runs once, so repeated calls add no further kinds.
    static const bool filled = [] {
        FluidKindSettings water;
        water.m_tag = "Water";
        defaults.m_kinds.push_back(water);
        // Lava: heavier, thick, clinging to what it touches, calm; it glows.
        FluidKindSettings lava;
        lava.m_tag = "Lava";
        lava.m_density = 1.5f;
        lava.m_viscosity = 25.0f;
        lava.m_wallDrag = 6.0f;
        lava.m_friction = 0.6f;
        lava.m_liveliness = 0.5f;
        lava.m_color = Color{1.0f, 0.35f, 0.05f, 1.0f};
        lava.m_glows = true;
        defaults.m_kinds.push_back(lava);
        return true;
    }();
    (void)filled;
    return defaults;
}

PLATFORM_ASSET(FluidMaterials, field("m_kinds", &FluidMaterials::m_kinds));

} // namespace platform
