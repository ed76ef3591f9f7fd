/*
 * Registers three character looks with the engine and keeps the handle that each registration
 * returns. Add fills the file's three variables, and the accessors hand out copies of them. Add
 * must therefore run before an accessor's result is of use.
 */
#include "GameFigureLooks.h"

#include "platform/render/FigureStyles.h"

using platform::FigureLook;
using platform::FigureStyles;
using platform::colors::Hex;

namespace
{
FigureLook s_hero;
FigureLook s_heroine;
FigureLook s_enemy;
} // namespace

void GameFigureLooks::Add()
{
    // Only a name and colours are passed, so hair, clothes and face take the defaults of
    // FigureStyles::Add, unlike the two looks below.
    s_hero = FigureStyles::Add(
        {"HERO", {Hex(0xF6CDA8), Hex(0x3D8BFF), Hex(0x2E3A59), Hex(0x6B4226), Hex(0x2A1B14), Hex(0xFFD54A)}});
    s_heroine =
        FigureStyles::Add({"HEROINE",
                           {Hex(0xF6CDA8), Hex(0xFF6FA8), Hex(0x7A3C8F), Hex(0xE39B3B), Hex(0x3A2418), Hex(0xE8483B)},
                           FigureStyles::Hair::LONG,
                           FigureStyles::Clothes::DRESS});
    s_enemy =
        FigureStyles::Add({"ENEMY",
                           {Hex(0xE2AE86), Hex(0x343A46), Hex(0x3B3B4F), Hex(0xC8372D), Hex(0x1C1A1F), Hex(0x18181C)},
                           FigureStyles::Hair::KNITTED_CAP,
                           FigureStyles::Clothes::STRIPED_JERSEY,
                           FigureStyles::Face::MENACING,
                           true});
}

FigureLook GameFigureLooks::Hero()
{
    return s_hero;
}

FigureLook GameFigureLooks::Heroine()
{
    return s_heroine;
}

FigureLook GameFigureLooks::Enemy()
{
    return s_enemy;
}
