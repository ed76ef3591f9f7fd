/*
 * Produces random numbers from one four-word xorshift state shared by the whole program. Each
 * Next() call advances that state, and the ranges, unit values and points are all shaped from its
 * output. A sequence therefore repeats only when the same calls follow the same seed or restored
 * state.
 */
#include "Random.h"

#include <cmath>

namespace platform
{
Random::State Random::s_state = {1u, 1812433254u, 1900727103u, 1900727103u};

void Random::InitState(uint32_t seed)
{
    // Spread the seed over the four words with the MT initialisation recurrence.
    s_state.s0 = seed;
    s_state.s1 = 1812433253u * s_state.s0 + 1u;
    s_state.s2 = 1812433253u * s_state.s1 + 1u;
    s_state.s3 = 1812433253u * s_state.s2 + 1u;
    // With all four words zero, Next() would return 0 forever.
    if ((s_state.s0 | s_state.s1 | s_state.s2 | s_state.s3) == 0)
        s_state.s0 = 1;
}

uint32_t Random::Next()
{
    uint32_t t = s_state.s0 ^ (s_state.s0 << 11);
    s_state.s0 = s_state.s1;
    s_state.s1 = s_state.s2;
    s_state.s2 = s_state.s3;
    s_state.s3 = s_state.s3 ^ (s_state.s3 >> 19) ^ t ^ (t >> 8);
    return s_state.s3;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // Returns before drawing: the state does not advance, and the modulo below never sees a span
    // of 0.
    if (maxExclusive == minInclusive)
        return minInclusive;
    if (maxExclusive < minInclusive)
    {
        // A reversed range draws from (max, min], mirroring the forward rule.
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
        // Range(5, 2) has span 3 and gives 5, 4 or 3.
        return minInclusive - static_cast<int>(Next() % span);
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return minInclusive + static_cast<int>(Next() % span);
}

float Random::Value()
{
    // Dividing the low 23 bits by their largest value makes both 0 and 1 reachable.
    return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 Random::InsideUnitSphere()
{
    for (;;)
    {
        // Points outside the sphere are thrown away to keep the density even, so the number of
        // draws used varies from call to call.
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vector2 Random::InsideUnitCircle()
{
    for (;;)
    {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Random::State Random::GetState()
{
    return s_state;
}
void Random::SetState(const State& state)
{
    s_state = state;
}
} // namespace platform
