#include "FluidSeparation.h"

#include <algorithm>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace platform
{

namespace
{

// Four candidates at a time: the distance test of a neighbour range runs on vector lanes, and only the few crowded
// pairs it finds take the scalar push. The lanes compute exactly what the scalar code would.
constexpr int LANES = 4;
using FloatLanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));

// Bit k set where lane k is set.
unsigned LaneBits(IntLanes mask)
{
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
    unsigned bits = 0;
    for (int lane = 0; lane < LANES; ++lane)
    {
        bits |= static_cast<unsigned>(mask[lane] & 1) << lane;
    }
    return bits;
#endif
}

FloatLanes Load(const float* at)
{
    FloatLanes lanes;
    std::memcpy(&lanes, at, sizeof(lanes));
    return lanes;
}

// The state one particle carries through its neighbour ranges.
struct Leader
{
    float x;
    float y;
    float invMass;
    float pushX = 0.0f;
    float pushY = 0.0f;
};

void Push(Leader& leader, int j, float* x, float* y, const float* invMass, float rest, float strength,
          FluidSeparation::Result& result)
{
    float dx = leader.x - x[j];
    float dy = leader.y - y[j];
    float r = std::sqrt(dx * dx + dy * dy);
    if (r < 1e-6f)
    {
        // Coincident particles part along x, the lower index to the left, the same on every run.
        dx = -1.0f;
        dy = 0.0f;
        r = 1.0f;
    }
    const float depth = rest - std::min(r, rest);
    ++result.crowdedPairs;
    result.overlap += depth;
    const float push = strength * depth / ((leader.invMass + invMass[j]) * r);
    leader.pushX += push * dx;
    leader.pushY += push * dy;
    x[j] -= push * invMass[j] * dx;
    y[j] -= push * invMass[j] * dy;
}

} // namespace

FluidSeparation::Result FluidSeparation::Sweep(const FluidNeighbourGrid& grid, float* x, float* y, const float* invMass,
                                               float rest, float strength)
{
    Result result;
    const int* cellStart = grid.CellStart().data();
    const int columns = grid.Columns();
    const int rows = grid.Rows();
    const int count = cellStart[columns * rows];
    const float restSquared = rest * rest;
    const IntLanes laneIndex = {0, 1, 2, 3};
    // Pairs closer than the rest distance, in [begin, end), pushed in index order; a push moves only its own j, so
    // the lanes read the same positions the pair-by-pair loop would.
    const auto sweepRange = [&](Leader& leader, int begin, int end) {
        int j = begin;
        for (; j < end && j + LANES <= count; j += LANES)
        {
            const FloatLanes dx = leader.x - Load(x + j);
            const FloatLanes dy = leader.y - Load(y + j);
            const IntLanes crowded = (dx * dx + dy * dy < restSquared) & (laneIndex < end - j);
            for (unsigned bits = LaneBits(crowded); bits != 0; bits &= bits - 1)
            {
                Push(leader, j + std::countr_zero(bits), x, y, invMass, rest, strength, result);
            }
        }
        // The last few particles of the arrays, one by one.
        for (; j < end; ++j)
        {
            const float dx = leader.x - x[j];
            const float dy = leader.y - y[j];
            if (dx * dx + dy * dy < restSquared)
            {
                Push(leader, j, x, y, invMass, rest, strength, result);
            }
        }
    };
    // Cell by cell, in the particles' order: the particles of one cell share their neighbour ranges.
    for (int row = 0; row < rows; ++row)
    {
        const int* above = row + 1 < rows ? cellStart + (row + 1) * columns : nullptr;
        for (int column = 0; column < columns; ++column)
        {
            const int cell = row * columns + column;
            const int first = cellStart[cell];
            const int last = cellStart[cell + 1];
            if (first == last)
            {
                continue;
            }
            const int right = std::min(column + 1, columns - 1);
            const int rowEnd = cellStart[row * columns + right + 1];
            const int aboveBegin = above != nullptr ? above[std::max(column - 1, 0)] : 0;
            const int aboveEnd = above != nullptr ? above[right + 1] : 0;
            for (int i = first; i < last; ++i)
            {
                // Particle i's pushes from its later neighbours are gathered from where it stood when its turn came
                // and applied together: the pairs then do not wait on one another, which takes most of the sweep's
                // time.
                Leader leader{x[i], y[i], invMass[i]};
                sweepRange(leader, i + 1, rowEnd);
                sweepRange(leader, aboveBegin, aboveEnd);
                x[i] = leader.x + leader.pushX * leader.invMass;
                y[i] = leader.y + leader.pushY * leader.invMass;
            }
        }
    }
    return result;
}

} // namespace platform
