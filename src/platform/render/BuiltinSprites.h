#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace platform
{
// Sprites the engine paints itself, so UI and world art can be named in data without image files:
// "Builtin/Circle", "Builtin/Ring", "Builtin/RoundedRect", "Builtin/Panel", "Builtin/Button", "Builtin/Star",
// "Builtin/Grid", "Builtin/Gear", "Builtin/Close", "Builtin/Check", "Builtin/Sound", "Builtin/SoundOff",
// "Builtin/Music", "Builtin/MusicOff", "Builtin/Vibration", "Builtin/VibrationOff", "Builtin/Mail", "Builtin/Lock",
// "Builtin/Arrow", "Builtin/Play", "Builtin/Retry", "Builtin/Rays" (white, for tinting) and "Builtin/Gift",
// "Builtin/Hand" (a pointing hand, its fingertip near the top left) (in colour). Higher layers add their own by
// name (the kit's coin and key). A PNG of the same resource path replaces the built-in look.
struct SpriteCanvas;
class BuiltinSprites
{
  public:
    using PaintFunction = std::function<void(SpriteCanvas&)>;

    static bool IsBuiltin(const std::string& sprite);
    static std::vector<std::string> Names();
    // Adds a sprite painted by `paint` on the 100 x 100 design grid; a name added again is painted the new way.
    // Add at start-up, before anything is drawn: images already painted are kept.
    static void Add(const std::string& sprite, PaintFunction paint);
    // A square image of `size` pixels with straight (not premultiplied) alpha; the caller frees it.
    // Null for names that are not built in.
    static SDL_Surface* Paint(const std::string& sprite, int size);
};
} // namespace platform
