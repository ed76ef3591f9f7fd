/*
 * Both functions edit ARGB8888 pixels in place and leave a null surface or one in any other pixel
 * format untouched.
 */
#include "SurfaceOps.h"

#include <algorithm>

namespace platform
{
void UnpremultiplyAlpha(SDL_Surface* surface)
{
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // Pitch counts bytes and may include row padding, so rows are stepped by pitch, not width.
    const int stride = surface->pitch / 4;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
        {
            Uint32& px = pixels[y * stride + x];
            Uint32 a = px >> 24;
            if (a == 0 || a == 255)
                continue;
            auto channel = [&](int shift) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The min
                // catches channels larger than their alpha.
                return std::min<Uint32>(255u, (((px >> shift) & 0xFFu) * 255u + a / 2) / a);
            };
            px = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
}

void SnapNearlyOpaque(SDL_Surface* surface, Uint8 alpha)
{
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    const Uint32 from = static_cast<Uint32>(alpha) << 24;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
        {
            Uint32& px = pixels[y * stride + x];
            // Alpha fills the top byte, so comparing whole pixels compares alpha whatever the
            // colour bits hold.
            if (px >= from)
                px |= 0xFF000000u;
        }
}
} // namespace platform
