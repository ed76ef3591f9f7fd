/*
 * Reads milliseconds from a replaceable source, or from the system clock while none is set.
 * Seconds derive from the same reading, so replacing the source changes both.
 */
#include "TimeUtils.h"

#include <chrono>

namespace VXCore::Utils
{
namespace
{
std::function<std::int64_t()>& Source()
{
    static std::function<std::int64_t()> s_source;
    return s_source;
}
} // namespace

std::int64_t TimeUtils::GetEpochTimeMills()
{
    if (const auto& source = Source())
    {
        return source();
    }
    const auto now = std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

std::int64_t TimeUtils::GetEpochTimeSeconds()
{
    // Integer division drops the remainder: 1999 gives 1.
    return GetEpochTimeMills() / 1000;
}

void TimeUtils::SetEpochTimeMillsSource(std::function<std::int64_t()> source)
{
    Source() = std::move(source);
}
} // namespace VXCore::Utils
