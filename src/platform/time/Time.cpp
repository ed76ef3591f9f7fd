/*
 * Resets the shared frame clocks and reads UTC time, which an override can replace for
 * milliseconds and seconds alike.
 */
#include "Time.h"

#include <chrono>

namespace platform
{
namespace
{
int64_t s_overrideMs = 0;
}

// Settings such as the fixed step, target frame rate and step limits keep their values;
// `timeScale` does return to 1.
void Time::Reset()
{
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    timeScale = 1.0f;
    time = 0.0f;
    timeAsDouble = 0.0;
    unscaledTime = 0.0f;
    unscaledTimeAsDouble = 0.0;
    realtimeSinceStartup = 0.0f;
    fixedTime = 0.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}

int64_t Clock::UtcNowMilliseconds()
{
    if (s_overrideMs != 0)
        return s_overrideMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UtcNowSeconds()
{
    return UtcNowMilliseconds() / 1000;
}

void Clock::SetOverrideMilliseconds(int64_t utcMilliseconds)
{
    s_overrideMs = utcMilliseconds;
}
} // namespace platform
