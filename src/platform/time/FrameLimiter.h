#pragma once

#include <chrono>

namespace platform
{
// Paces a frame loop to a frame rate with the wall clock: each frame waits until its slot has come. A loop that
// falls more than a frame behind starts counting afresh instead of racing to catch up.
class FrameLimiter
{
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameLimiter(int framesPerSecond = 60)
    {
        SetRate(framesPerSecond);
    }
    // Rates of 0 or below leave the loop unpaced.
    void SetRate(int framesPerSecond);
    int Rate() const
    {
        return m_rate;
    }
    // Sleeps until the next frame is due; returns the seconds since the previous call.
    double Wait();
    // For loops the host already paces: the seconds since the previous call, without waiting.
    double Measure();

  private:
    int m_rate = 60;
    Clock::duration m_period{};
    Clock::time_point m_next{};
    Clock::time_point m_last{};
    bool m_started = false;
};
} // namespace platform
