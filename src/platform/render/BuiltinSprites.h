#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace platform
{
// Sprites the engine paints itself, so UI and world art can be named in data without image files:
// "Builtin/Circle", "Builtin/Ring", "Builtin/RoundedRect", "Builtin/Panel", "Builtin/Button", "Builtin/Star",
// "Builtin/Grid", "Builtin/Gear", "Builtin/Close", "Builtin/Check", "Builtin/Sound", "Builtin/SoundOff",
// "Builtin/Music", "Builtin/MusicOff", "Builtin/Vibration", "Builtin/VibrationOff", "Builtin/Mail", "Builtin/Lock",
// "Builtin/Arrow", "Builtin/Play", "Builtin/Retry", "Builtin/Rays" (white, for tinting) and "Builtin/Coin",
// "Builtin/Gift", "Builtin/Key", "Builtin/Hand" (a pointing hand, its fingertip near the top left) (in colour). A PNG
// of the same resource path replaces the built-in look.
class BuiltinSprites
{
  public:
    static bool IsBuiltin(const std::string& sprite);
    static const std::vector<std::string>& Names();
    // A square image of `size` pixels with straight (not premultiplied) alpha; the caller frees it.
    // Null for names that are not built in.
    static SDL_Surface* Paint(const std::string& sprite, int size);
};
} // namespace platform
