#pragma once

#include "ShapeDrawing.h"
#include "ShapeParams.h"

#include <optional>
#include <string>
#include <vector>

namespace platform
{
// The styles shapes are drawn in, by name: each a drawing, the palette its shapes fall back on and the world layer
// (RenderOrder) they are drawn in. The engine's own are PLAIN, WALL, ROCK, SPIKES and DOOR; a game adds its own with
// Add (the same name again replaces that style), from its layer's registration.
struct ShapeStyles
{
    struct Palette
    {
        Color fill;
        Color outline;
        Color accent;
        float outlineWidth; // world units
        float cornerRadius; // world units
    };
    using DrawFunction = void (*)(ShapeDrawing& d, const ShapeParams& shape);
    struct Definition
    {
        std::string name;
        Palette palette;
        int layer = RenderOrder::WALLS;
        DrawFunction draw = nullptr;
        // What of the style moves every frame, drawn over its still look while a shape's m_live is set (a fuse's
        // sparks); none when null.
        DrawFunction drawLive = nullptr;
    };

    static ShapeStyle Add(Definition definition);
    static std::optional<ShapeStyle> Find(const std::string& name);
    // A style that is not registered reads as PLAIN.
    static const Definition& Of(ShapeStyle style);
    // "PLAIN, WALL, ...", for messages.
    static std::string NamesList();

    // The world layer a style is drawn in (RenderOrder).
    static int LayerOf(ShapeStyle style)
    {
        return Of(style).layer;
    }

    static void Draw(ShapeDrawing& d, const ShapeParams& shape);
    // What of a style moves every frame, drawn over its still look (a lit fuse's sparks).
    static bool HasLive(const ShapeParams& shape);
    static void DrawLive(ShapeDrawing& d, const ShapeParams& shape);

    // The shape's outline in node space, before any inflation.
    static void Outline(const ShapeDrawing& d, const ShapeParams& shape, std::vector<Vector2>& out);
    // A repeatable value in [0, 1) for an instance seed and a salt.
    static float Hash(int seed, int salt);

    // Helpers for drawings: the shaded body look of a shape in a fill, a body from node-space points, and a
    // shape's half extent (a circle's radius both ways).
    static ShapeDrawing::BodyLook BodyLookOf(const ShapeDrawing& d, const ShapeParams& s, Color fill, bool shadow);
    static void FillBody(ShapeDrawing& d, const std::vector<Vector2>& local, const ShapeDrawing::BodyLook& look);
    static Vector2 HalfSize(const ShapeParams& s);
};
} // namespace platform
