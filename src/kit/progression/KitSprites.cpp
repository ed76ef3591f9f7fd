#include "KitSprites.h"

#include "platform/render/BuiltinSprites.h"
#include "platform/render/ColorOps.h"
#include "platform/render/ShapeOutline.h"
#include "platform/render/SpriteCanvas.h"

#include <vector>

namespace VXGameplay
{
namespace
{
using platform::colors::Hex;
using platform::colors::WithAlpha;

// Gold with a dark rim: reads as a coin on the light top bar and on the dark result screens.
constexpr unsigned COIN_RIM = 0x9A6400, COIN_EDGE = 0xE9A31B, COIN_FACE = 0xFFD54A, KEY_GOLD = 0xF2C14E;
// Segments of the coin's shine: a smooth ellipse at every icon size.
constexpr int SHINE_SEGMENTS = 16;

void Coin(platform::SpriteCanvas& c)
{
    c.p.FillCircle(c.At(50, 52), c.L(47), Hex(COIN_RIM));
    c.p.FillCircle(c.At(50, 50), c.L(45), Hex(COIN_EDGE));
    c.p.FillCircle(c.At(50, 49), c.L(36), Hex(COIN_FACE));
    c.p.FillRing(c.At(50, 49), c.L(31), c.L(34), WithAlpha(Hex(COIN_EDGE), 0.9f));
    c.Star(50, 51, 20, 8.5f, Hex(COIN_EDGE));
    std::vector<platform::Vector2> shine;
    platform::ShapeOutline::Ellipse(c.At(33, 30), {c.L(11), c.L(5.5f)}, -0.7f, SHINE_SEGMENTS, shine);
    c.p.FillConvex(shine, WithAlpha(platform::Color::White(), 0.7f), 1.0f);
}

void Key(platform::SpriteCanvas& c)
{
    const platform::Color gold = Hex(KEY_GOLD), dark = Hex(COIN_RIM);
    c.p.FillRing(c.At(28, 50), c.L(10), c.L(22), dark);
    c.p.FillRing(c.At(28, 48), c.L(11), c.L(20), gold);
    c.Line(48, 48, 90, 48, 10, gold);
    c.Line(78, 48, 78, 66, 8, gold);
    c.Line(88, 48, 88, 62, 8, gold);
}
} // namespace

void KitSprites::Add()
{
    platform::BuiltinSprites::Add("Builtin/Coin", Coin);
    platform::BuiltinSprites::Add("Builtin/Key", Key);
}
} // namespace VXGameplay
