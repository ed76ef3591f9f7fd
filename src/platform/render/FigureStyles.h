#pragma once

#include "FigureParams.h"
#include "ShapeDrawing.h"

namespace platform
{
// The drawing of each figure part, and the palette of each look.
struct FigureStyles
{
    struct Palette
    {
        Color skin;
        Color main;
        Color secondary;
        Color hair;
        Color outline;
        Color accent; // the heroine's bow, the enemy's stripes and mask
    };
    static Palette For(FigureLook look);
    static void Draw(ShapeDrawing& d, const FigureParams& figure);
};
} // namespace platform
