#pragma once

#include "ShapeDrawing.h"

namespace platform
{
struct ShapeParams;

// The drawing of each ShapeStyle, and the palette each style falls back on.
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
    static Palette For(int style);
    // The world layer a style is drawn in (RenderOrder).
    static int LayerOf(int style);

    static void Draw(ShapeDrawing& d, const ShapeParams& shape);
    // What of a style moves every frame, drawn over its still look (a lit fuse's sparks).
    static bool HasLive(const ShapeParams& shape);
    static void DrawLive(ShapeDrawing& d, const ShapeParams& shape);

    // The shape's outline in node space, before any inflation.
    static void Outline(const ShapeDrawing& d, const ShapeParams& shape, std::vector<Vector2>& out);
    // A repeatable value in [0, 1) for an instance seed and a salt.
    static float Hash(int seed, int salt);
};
} // namespace platform
