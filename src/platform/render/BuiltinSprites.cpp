/*
 * Paints named sprites in code on a square design grid and hands each back as a new SDL surface.
 * One registry, shared by all the functions, maps a name to its paint function; it holds the stock
 * set from its first use, and Add extends or overrides it. Paint looks the name up, runs the
 * function through a software renderer over a blank surface, then turns the blended pixels into
 * straight alpha. Coordinates in the paint functions are grid units with y growing downward, so a
 * sprite keeps its proportions at every size.
 */
#include "BuiltinSprites.h"

#include "ColorOps.h"
#include "Painter.h"
#include "SpriteCanvas.h"
#include "SurfaceOps.h"

#include <algorithm>

#include <cmath>
#include <map>
#include <utility>

namespace platform
{
namespace
{
using colors::Hex;
using colors::Shade;
using colors::WithAlpha;

const Color WHITE = Color::White();

using Canvas = SpriteCanvas;

void Slash(Canvas& c)
{
    c.Line(18, 18, 82, 82, 9, WHITE);
}

void Speaker(Canvas& c)
{
    c.Box(22, 50, 18, 28, 3, WHITE);
    c.Poly({{26, 36}, {50, 16}, {50, 84}, {26, 64}}, WHITE);
}

void Note(Canvas& c)
{
    // The stems stand just inside the right edge of the heads (30 + 12 = 42, stem at 40), and the
    // beam is drawn last to cover their tops.
    c.p.FillCircle(c.At(30, 74), c.L(12), WHITE);
    c.p.FillCircle(c.At(70, 66), c.L(12), WHITE);
    c.Line(40, 74, 40, 24, 7, WHITE);
    c.Line(80, 66, 80, 16, 7, WHITE);
    c.Poly({{37, 20}, {83, 10}, {83, 24}, {37, 34}}, WHITE);
}

void Phone(Canvas& c)
{
    c.Box(50, 50, 36, 64, 8, WHITE);
    c.Box(50, 50, 24, 44, 3, WithAlpha(Hex(0x9AA4B5), 1.0f));
    c.Line(14, 32, 14, 68, 5, WHITE);
    c.Line(86, 32, 86, 68, 5, WHITE);
}

// A pointing hand, finger up with its tip near the top left, so it can stand below and right of what it shows.
void Hand(Canvas& c)
{
    const Color outline = Hex(0x5A3A2A), skin = Hex(0xFFD4B0), shade = Hex(0xF2B68E);
    for (int pass = 0; pass < 2; ++pass)
    {
        // The outline is every part drawn a little larger in a dark colour, under the skin.
        const float grow = pass == 0 ? 4.0f : 0.0f;
        const Color& fill = pass == 0 ? outline : skin;
        // Growth is added to whole widths and heights but halved for radii, so 4 units of growth
        // show as an even rim of 2 units on every side.
        c.Box(36, 30, 18 + grow, 52 + grow, 9 + grow * 0.5f, fill);
        c.Box(24, 62, 16 + grow, 28 + grow, 8 + grow * 0.5f, fill);
        c.Box(55, 65, 58 + grow, 42 + grow, 16 + grow * 0.5f, fill);
        // Three knuckles, at (52, 47), (64, 49) and (76, 51), round off the top of the palm.
        for (int k = 0; k < 3; ++k)
            c.p.FillCircle(c.At(52 + 12.0f * k, 47 + 2.0f * k), c.L(9 + grow * 0.5f), fill);
    }
    // The creases and the nail come after both passes, or the skin pass would cover them.
    c.Line(46, 52, 46, 58, 2.5f, shade);
    c.Line(58, 55, 58, 61, 2.5f, shade);
    c.Line(70, 58, 70, 64, 2.5f, shade);
    c.Box(36, 14, 10, 8, 4, WithAlpha(WHITE, 0.55f));
    // The cuff lies outside the loop and makes its own rim: a 50 x 16 dark box under a 46 x 12
    // blue one leaves 2 units on each side.
    c.Box(58, 92, 50, 16, 4, outline);
    c.Box(58, 92, 46, 12, 3, Hex(0x3D7DDB));
}

// Twelve soft rays from the centre, for the glow behind a celebration.
void Rays(Canvas& c)
{
    const Vector2 centre = c.At(50, 50);
    for (int k = 0; k < 12; ++k)
    {
        // Rays start 30 degrees apart and reach 7.5 degrees to each side of their axis, so rays
        // and gaps are equally wide.
        float a = static_cast<float>(k) * math::PI / 6.0f;
        const float half = math::PI / 24.0f;
        for (int band = 0; band < 8; ++band)
        {
            // Each ray fades out towards the rim in fine bands.
            const float r0 = c.L(4.0f + 5.5f * band), r1 = c.L(4.0f + 5.5f * (band + 1));
            const Vector2 p[4] = {centre + Vector2(std::cos(a - half), std::sin(a - half)) * r0,
                                  centre + Vector2(std::cos(a - half), std::sin(a - half)) * r1,
                                  centre + Vector2(std::cos(a + half), std::sin(a + half)) * r1,
                                  centre + Vector2(std::cos(a + half), std::sin(a + half)) * r0};
            // Bands 0 and 1 are capped at full opacity, band 2 has 0.97 and band 7 has 0.27. The
            // last band ends at radius 4 + 5.5 * 8 = 48, inside the grid's half width of 50.
            c.p.FillConvex(p, WithAlpha(WHITE, std::min(1.0f, 1.25f - 0.14f * static_cast<float>(band))), 0.6f);
        }
    }
}

// A function-local static is built on the first call, so Add works even when it runs during
// another source file's static initialisation. The map is returned by reference because Add writes
// to it.
std::map<std::string, BuiltinSprites::PaintFunction>& Painters()
{
    static std::map<std::string, BuiltinSprites::PaintFunction> painters = {
        {"Builtin/Circle", [](Canvas& c) { c.p.FillCircle(c.At(50, 50), c.L(48), WHITE); }},
        {"Builtin/Ring", [](Canvas& c) { c.p.FillRing(c.At(50, 50), c.L(36), c.L(48), WHITE); }},
        {"Builtin/RoundedRect", [](Canvas& c) { c.Box(50, 50, 98, 98, 22, WHITE); }},
        {"Builtin/Panel",
         [](Canvas& c) {
             // The grey box ends at y 99 and the white one at 97, which leaves a thin darker edge
             // along the foot.
             c.Box(50, 51, 98, 96, 16, Hex(0xD5D9E0));
             c.Box(50, 49, 98, 96, 16, WHITE);
         }},
        {"Builtin/Button",
         [](Canvas& c) {
             c.Box(50, 54, 98, 90, 26, Hex(0xA9AEB8));
             c.Box(50, 46, 98, 88, 26, WHITE);
             c.Box(50, 26, 80, 22, 11, WithAlpha(WHITE, 0.6f));
         }},
        {"Builtin/Star", [](Canvas& c) { c.Star(50, 54, 48, 20, WHITE); }},
        {"Builtin/Grid",
         [](Canvas& c) {
             // Boxes of 40 centred on 27 and 73 span 7 to 47 and 53 to 93, leaving a gap of 6
             // between them.
             for (float x : {27.0f, 73.0f})
                 for (float y : {27.0f, 73.0f})
                     c.Box(x, y, 40, 40, 9, WHITE);
         }},
        {"Builtin/Rays", [](Canvas& c) { Rays(c); }},
        {"Builtin/Hand", [](Canvas& c) { Hand(c); }},
        {"Builtin/Gear",
         [](Canvas& c) {
             for (int k = 0; k < 8; ++k)
             {
                 float a = static_cast<float>(k) * math::PI / 4.0f;
                 Vector2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
                 Vector2 o = c.At(50, 50);
                 // Each tooth starts at radius 30, inside the ring's outer radius of 36, so no
                 // seam shows where they meet. It narrows from 16 units at the root to 12 at the
                 // tip.
                 Vector2 in0 = o + d * c.L(30) + n * c.L(8), in1 = o + d * c.L(30) - n * c.L(8);
                 Vector2 out0 = o + d * c.L(47) + n * c.L(6), out1 = o + d * c.L(47) - n * c.L(6);
                 const Vector2 tooth[4] = {in0, out0, out1, in1};
                 c.p.FillConvex(tooth, WHITE, 0.8f);
             }
             c.p.FillRing(c.At(50, 50), c.L(14), c.L(36), WHITE);
         }},
        {"Builtin/Close",
         [](Canvas& c) {
             c.Line(22, 22, 78, 78, 14, WHITE);
             c.Line(78, 22, 22, 78, 14, WHITE);
         }},
        {"Builtin/Check",
         [](Canvas& c) {
             c.Line(16, 52, 40, 76, 14, WHITE);
             c.Line(40, 76, 84, 26, 14, WHITE);
         }},
        {"Builtin/Sound",
         [](Canvas& c) {
             Speaker(c);
             c.Arc(54, 50, 16, -50, 50, 7, WHITE);
             c.Arc(54, 50, 32, -50, 50, 7, WHITE);
         }},
        {"Builtin/SoundOff",
         [](Canvas& c) {
             Speaker(c);
             c.Line(62, 36, 88, 64, 8, WHITE);
             c.Line(88, 36, 62, 64, 8, WHITE);
         }},
        {"Builtin/Music", [](Canvas& c) { Note(c); }},
        {"Builtin/MusicOff",
         [](Canvas& c) {
             // The struck-out variants reuse the plain picture and lay the slash on top, so a
             // change to Note shows in both.
             Note(c);
             Slash(c);
         }},
        {"Builtin/Vibration", [](Canvas& c) { Phone(c); }},
        {"Builtin/VibrationOff",
         [](Canvas& c) {
             Phone(c);
             Slash(c);
         }},
        {"Builtin/Mail",
         [](Canvas& c) {
             c.Box(50, 52, 90, 64, 8, WHITE);
             const Color fold = Hex(0xC7CCD6);
             c.Line(12, 26, 50, 56, 6, fold);
             c.Line(88, 26, 50, 56, 6, fold);
         }},
        {"Builtin/Lock",
         [](Canvas& c) {
             // Angles are in degrees, and with y downward 180 to 360 is the upper half of the
             // circle. The two legs carry on from its ends at x 30 and 70 and stop at y 50, inside
             // the body, whose top is at 45.
             c.Arc(50, 40, 20, 180, 360, 10, WHITE);
             c.Line(30, 40, 30, 50, 10, WHITE);
             c.Line(70, 40, 70, 50, 10, WHITE);
             c.Box(50, 68, 64, 46, 8, WHITE);
             c.p.FillCircle(c.At(50, 65), c.L(6), Hex(0x9AA4B5));
             c.Line(50, 66, 50, 78, 5, Hex(0x9AA4B5));
         }},
        {"Builtin/Arrow",
         [](Canvas& c) {
             // The shaft runs to x 62 while the head begins at 52, so the two overlap without a
             // gap.
             c.Line(14, 50, 62, 50, 16, WHITE);
             c.Poly({{52, 18}, {90, 50}, {52, 82}}, WHITE);
         }},
        {"Builtin/Play",
         [](Canvas& c) {
             c.Poly({{26, 12}, {88, 50}, {26, 88}}, WHITE);
         }},
        {"Builtin/Retry",
         [](Canvas& c) {
             // The arc leaves 60 degrees open on the left. Its upper end, at about (22, 36), is
             // where the arrowhead sits.
             c.Arc(50, 52, 32, -150, 150, 12, WHITE);
             c.Poly({{4, 22}, {40, 20}, {22, 52}}, WHITE);
         }},
        {"Builtin/Gift",
         [](Canvas& c) {
             c.Box(50, 64, 78, 60, 6, Hex(0xC8372D));
             c.Box(50, 36, 88, 20, 5, Hex(0xE8483B));
             c.Box(50, 62, 14, 64, 2, Hex(0xFFD54A));
             // Both loops leave 60 to 120 degrees open, facing down onto the lid: -240 to 60 is
             // the same sweep as 120 to 420, one full turn earlier.
             c.Arc(38, 20, 10, 120, 420, 6, Hex(0xFFD54A));
             c.Arc(62, 20, 10, -240, 60, 6, Hex(0xFFD54A));
         }},
    };
    return painters;
}
} // namespace

bool BuiltinSprites::IsBuiltin(const std::string& sprite)
{
    return Painters().count(sprite) != 0;
}

void BuiltinSprites::Add(const std::string& sprite, PaintFunction paint)
{
    // A sprite must not be replaced from inside its own paint function, since Paint runs the
    // stored function in place and this assignment would destroy it.
    Painters()[sprite] = std::move(paint);
}

std::vector<std::string> BuiltinSprites::Names()
{
    // The map is ordered, so the names come out sorted, with added ones among the stock ones.
    std::vector<std::string> names;
    for (const auto& [name, paint] : Painters())
        names.push_back(name);
    return names;
}

SDL_Surface* BuiltinSprites::Paint(const std::string& sprite, int size)
{
    // Besides an unknown name, a size of zero or less and a failed SDL allocation also give null,
    // so callers must check the result.
    auto it = Painters().find(sprite);
    if (it == Painters().end() || size <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer)
    {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The surface starts as transparent black, so whatever the sprite leaves unpainted stays
    // see-through.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    {
        // The inner block ends the painter's life before the renderer it draws with is destroyed.
        Painter painter(renderer);
        Canvas canvas{painter, static_cast<float>(size) / SpriteCanvas::GRID};
        it->second(canvas);
    }
    // SDL may queue draw commands, so they are forced into the pixels before the renderer goes.
    // The surface outlives its renderer.
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);

    // Blending onto transparent black leaves colours multiplied by their alpha: white at half
    // opacity is stored as mid grey with half alpha. Without this step soft edges would look dark
    // when the image is blended again.
    UnpremultiplyAlpha(surface);
    return surface;
}
} // namespace platform
