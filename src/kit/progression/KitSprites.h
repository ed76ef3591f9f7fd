#pragma once

namespace VXGameplay
{
// The kit's built-in sprites: "Builtin/Coin" (the bank's currency, shown by its coin widgets) and "Builtin/Key"
// (the prize-box key), painted in colour.
class KitSprites
{
  public:
    static void Add();
};
} // namespace VXGameplay
