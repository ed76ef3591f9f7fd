#pragma once

#include "ColorOps.h"
#include "Drawable.h"

#include "platform/data/ComponentRegistry.h"

#include <vector>

namespace platform
{
// The outline a shape is drawn with; COLLIDER takes it from the collider on the same node, so the drawing
// follows the collider's size.
enum class ShapeKind
{
    BOX,
    CIRCLE,
    CAPSULE,
    POLYGON,
    COLLIDER
};
PLATFORM_ENUM(ShapeKind, {{"BOX", ShapeKind::BOX},
                          {"CIRCLE", ShapeKind::CIRCLE},
                          {"CAPSULE", ShapeKind::CAPSULE},
                          {"POLYGON", ShapeKind::POLYGON},
                          {"COLLIDER", ShapeKind::COLLIDER}})

// The finished look a shape is drawn with, one of the styles registered with ShapeStyles (data files name it):
// the engine's own are PLAIN (the colours as given), WALL, ROCK, SPIKES and DOOR, and a game adds its own.
struct ShapeStyle
{
    int id = 0;

    static const ShapeStyle PLAIN;
    static const ShapeStyle WALL;
    static const ShapeStyle ROCK;
    static const ShapeStyle SPIKES;
    static const ShapeStyle DOOR;

    bool operator==(const ShapeStyle& other) const = default;
};
inline constexpr ShapeStyle ShapeStyle::PLAIN{0};
inline constexpr ShapeStyle ShapeStyle::WALL{1};
inline constexpr ShapeStyle ShapeStyle::ROCK{2};
inline constexpr ShapeStyle ShapeStyle::SPIKES{3};
inline constexpr ShapeStyle ShapeStyle::DOOR{4};

// A style is named in data files by the name it was registered under.
template <> struct FieldCodec<ShapeStyle>
{
    static bool Read(const Json& j, ShapeStyle& out, LoadContext& ctx);
};

// How a shape looks: its outline and its style. Colours left unset (alpha below 0, the default) take the
// style's palette; sizes are world units before the node's scale.
struct ShapeParams
{
    ShapeKind m_shape = ShapeKind::BOX;
    ShapeStyle m_style = ShapeStyle::PLAIN;
    Vector2 m_size{1.0f, 1.0f};           // box and capsule
    float m_radius = 0.5f;                // circle
    std::vector<Vector2> m_points;        // polygon, convex, node space
    Vector2 m_offset{0.0f, 0.0f};         // centre of the shape in node space
    float m_cornerRadius = -1.0f;         // box corners; below 0 takes the style's
    Color m_color = colors::AUTO;         // main fill
    Color m_gradientColor = colors::AUTO; // when set, the fill fades to it at the bottom
    Color m_outlineColor = colors::AUTO;
    float m_outlineWidth = -1.0f;       // world units; below 0 takes the style's, 0 draws none
    Color m_accentColor = colors::AUTO; // the style's second colour (a door's frame, a rock's speckles)
    bool m_shadow = true;
    int m_seed = 0;      // varies rock outlines and wall joints between instances
    bool m_live = false; // the style's moving part shows (ShapeStyleDefinition::drawLive), every frame

    // Resolved colours: the field when set, else the style's default.
    Color FillColor() const;
    Color OutlineColor() const;
    Color AccentColor() const;
    float OutlineWidth() const;
    float CornerRadius() const;
    // Adds everything that changes the drawing to a look key.
    void AddTo(LookHash& hash) const;
    // The same shape with a node's scale taken into its sizes (circles by the larger axis), so that patterns
    // (bricks, rivets, spikes) keep their size on stretched nodes. Mirroring stays with the node.
    ShapeParams Scaled(Vector2 scale) const;
};
} // namespace platform
