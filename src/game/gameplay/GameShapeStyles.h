#pragma once

#include "platform/render/ShapeParams.h"

// The game's own shape styles, drawn like the engine's and named in its templates: PIN (a metal bar with a ring
// handle at the end it slides out towards), COIN and BOMB (whose lit fuse sparks over its cached look).
struct GameShapeStyles
{
    // Registers them with the engine's styles; made by the game's registration.
    static void Add();

    static platform::ShapeStyle Pin();
    static platform::ShapeStyle Coin();
    static platform::ShapeStyle Bomb();
};
