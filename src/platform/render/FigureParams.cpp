/*
 * Resolves each colour of a figure part as its own setting, or else the look's palette, times the
 * tint, and feeds the settings as they stand into a look hash.
 */
#include "FigureParams.h"

#include "FigureStyles.h"

namespace platform
{
namespace
{
Color Tinted(const Color& c, const Color& tint)
{
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
} // namespace

Color FigureParams::SkinColor() const
{
    return Tinted(colors::OrDefault(m_skinColor, FigureStyles::For(m_look).skin), m_tint);
}
Color FigureParams::MainColor() const
{
    return Tinted(colors::OrDefault(m_mainColor, FigureStyles::For(m_look).main), m_tint);
}
Color FigureParams::SecondaryColor() const
{
    return Tinted(colors::OrDefault(m_secondaryColor, FigureStyles::For(m_look).secondary), m_tint);
}
Color FigureParams::HairColor() const
{
    return Tinted(colors::OrDefault(m_hairColor, FigureStyles::For(m_look).hair), m_tint);
}
Color FigureParams::OutlineColor() const
{
    // Only the tint's alpha reaches the outline: under a tint of {0.5, 0.5, 0.5, 0.5} a fill
    // darkens and fades, while the line only fades.
    return Tinted(colors::OrDefault(m_outlineColor, FigureStyles::For(m_look).outline), {1, 1, 1, m_tint.a});
}

void FigureParams::AddTo(LookHash& hash) const
{
    // A field that changes the drawing must be added here, or figures that differ share a key.
    hash.Add(static_cast<int>(m_part)).Add(m_look.id).Add(static_cast<int>(m_expression));
    hash.Add(m_length).Add(m_width).Add(m_offset).Add(m_facingRight).Add(m_skinColor).Add(m_mainColor);
    hash.Add(m_secondaryColor).Add(m_hairColor).Add(m_outlineColor).Add(m_tint);
}
} // namespace platform
