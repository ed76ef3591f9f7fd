#pragma once

#include <SDL2/SDL.h>

namespace platform
{
// Layers blended onto a clear ARGB image leave each colour multiplied by its cover; this divides it out, so
// the image blends like the layers it holds when it is drawn with ordinary alpha blending.
void UnpremultiplyAlpha(SDL_Surface* argbSurface);
// Makes pixels of at least `alpha` cover fully opaque. Layers over an opaque fill round to 253 or 254; blending such
// pixels costs a software renderer several times what an opaque copy does, and a shift of two levels cannot be seen.
void SnapNearlyOpaque(SDL_Surface* argbSurface, Uint8 alpha = 253);
} // namespace platform
