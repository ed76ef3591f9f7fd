#pragma once

#include "Math.h"

#include <cstdint>

namespace platform
{
// The game-wide pseudo-random generator (xorshift128): same seed, same sequence on every machine.
class Random
{
  public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive); // returns minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // [0, 1]
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();

    struct State
    {
        uint32_t s0, s1, s2, s3;
    };
    static State GetState();
    static void SetState(const State& state);

  private:
    static uint32_t Next();
    static State s_state;
};
} // namespace platform
