#pragma once

#include "platform/render/FigureParams.h"

// The game's characters as figure looks, named in its templates: HERO (short hair, a blue shirt), HEROINE (long hair
// with a bow, a pink dress) and ENEMY (a masked robber in a knitted cap and a striped jersey, with a menacing face).
struct GameFigureLooks
{
    // Registers them with the engine's looks; made by the game's registration, before any data is read.
    static void Add();

    static platform::FigureLook Hero();
    static platform::FigureLook Heroine();
    static platform::FigureLook Enemy();
};
