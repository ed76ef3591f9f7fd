#pragma once

#include <cstdint>

namespace platform
{
// Frame and physics clocks, written by the engine loop and read by everyone.
struct Time
{
    static inline float deltaTime = 0.0f; // scaled; the fixed step inside physics callbacks
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f; // scaled seconds since start
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    static inline float fixedTime = 0.0f;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1;
    static inline int maximumStepsPerFrame = 8;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

// Wall-clock UTC time.
struct Clock
{
    static int64_t UtcNowMilliseconds();
    static int64_t UtcNowSeconds();
    // Tests fix the wall clock; 0 returns to the real clock.
    static void SetOverrideMilliseconds(int64_t utcMilliseconds);
};
} // namespace platform
