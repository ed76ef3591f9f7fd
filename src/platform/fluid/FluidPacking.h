#pragma once

#include <cmath>

namespace platform
{

// How fluid at rest packs: a hexagonal lattice with spacing^2 of area per particle, into which a square one would
// collapse. Emitters fill shapes on it and the separation keeps neighbours about a pitch apart.
struct FluidPacking
{
    explicit FluidPacking(float spacing)
        : pitch(spacing * std::sqrt(2.0f / std::sqrt(3.0f))), rowHeight(0.5f * std::sqrt(3.0f) * pitch)
    {
    }

    // Distance between neighbours in a row, and between rows.
    float pitch;
    float rowHeight;
};

} // namespace platform
