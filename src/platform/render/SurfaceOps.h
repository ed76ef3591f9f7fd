#pragma once

#include <SDL2/SDL.h>

namespace platform
{
// Layers blended onto a clear ARGB image leave each colour multiplied by its cover; this divides it out, so
// the image blends like the layers it holds when it is drawn with ordinary alpha blending.
void UnpremultiplyAlpha(SDL_Surface* argbSurface);
} // namespace platform
