#pragma once

#include <cstdint>

namespace platform
{
// Alpha blending of ARGB pixel runs in memory, as SDL's software renderer blends (colour by alpha, the target's
// alpha grown by alpha + target alpha * (1 - alpha)), rounded the same with SSE2 and without.
namespace PixelBlend
{
// `source` over `target`, `count` pixels.
void Over(const uint32_t* source, uint32_t* target, int count);
// `upper` and `lower` mixed, `lowerShare` of 256 of the lower, over `target`: a row of an image scaled up.
void MixedOver(const uint32_t* upper, const uint32_t* lower, uint32_t lowerShare, uint32_t* target, int count);
// Cells `left[i]` and `left[i] + 1` of `row` mixed, `share[i]` of 256 of the second: a row filtered along x.
void Filter(const uint32_t* row, const int* left, const uint32_t* share, uint32_t* out, int count);
} // namespace PixelBlend
} // namespace platform
