#pragma once

#include <cstdint>
#include <functional>

namespace VXCore::Utils
{
// Wall-clock UTC time for the framework and the kit.
class TimeUtils
{
  public:
    // Milliseconds since 1970-01-01 (UTC).
    static std::int64_t GetEpochTimeMills();
    // Seconds since 1970-01-01 (UTC), truncated.
    static std::int64_t GetEpochTimeSeconds();

    // Replaces the clock, for tests that need time to pass exactly; an empty function restores the system clock.
    static void SetEpochTimeMillsSource(std::function<std::int64_t()> source);
};
} // namespace VXCore::Utils
