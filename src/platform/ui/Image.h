#pragma once

#include "Graphic.h"
#include "UIRect.h"

#include "platform/data/ComponentRegistry.h"

#include <string>
#include <vector>

namespace platform
{
// A UI picture: a sprite (by resource path; none draws a plain colour block) tinted by `m_color`. A filled
// image shows only `m_fillAmount` of itself, cut along an axis or swept round a centre like a clock hand,
// as progress bars and radial timers do.
class Image final : public Graphic
{
  public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled
    };
    enum class FillMethod
    {
        Horizontal, // origins: 0 left, 1 right
        Vertical,   // origins: 0 bottom, 1 top
        Radial90,   // centre at a corner; origins: 0 bottom left, 1 top left, 2 top right, 3 bottom right
        Radial180,  // centre at an edge's middle; origins: 0 bottom, 1 left, 2 top, 3 right
        Radial360   // centre in the middle; the sweep starts towards 0 bottom, 1 right, 2 top, 3 left
    };

    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;

    float FillAmount() const
    {
        return m_fillAmount;
    }
    void SetFillAmount(float amount); // clamped to [0, 1]

    // The visible area in the rectangle's own space, counter-clockwise. Radial fills give a fan whose first
    // point is the centre; the others give a rectangle. Empty when nothing shows.
    std::vector<Vector2> FillPolygon(const UIRect& rect) const;
    std::vector<Vector2> FillPolygon() const; // for the current rectangle
};
PLATFORM_ENUM(Image::Type, {{"Simple", Image::Type::Simple},
                            {"Sliced", Image::Type::Sliced},
                            {"Tiled", Image::Type::Tiled},
                            {"Filled", Image::Type::Filled}})
PLATFORM_ENUM(Image::FillMethod, {{"Horizontal", Image::FillMethod::Horizontal},
                                  {"Vertical", Image::FillMethod::Vertical},
                                  {"Radial90", Image::FillMethod::Radial90},
                                  {"Radial180", Image::FillMethod::Radial180},
                                  {"Radial360", Image::FillMethod::Radial360}})
} // namespace platform
