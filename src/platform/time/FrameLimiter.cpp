/*
 * Spaces frames on a steady clock by keeping the time of the next slot and of the last call. Wait
 * and Measure share both, so a loop can switch between them.
 */
#include "FrameLimiter.h"

#include <thread>

namespace platform
{
void FrameLimiter::SetRate(int framesPerSecond)
{
    m_rate = framesPerSecond;
    m_period = framesPerSecond > 0
                   ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
                   : Clock::duration::zero();
}

double FrameLimiter::Wait()
{
    Clock::time_point now = Clock::now();
    if (!m_started)
    {
        m_started = true;
        m_last = now;
        m_next = now + m_period;
        return 0.0;
    }
    if (m_period > Clock::duration::zero())
    {
        if (now < m_next)
        {
            std::this_thread::sleep_until(m_next);
            now = Clock::now();
        }
        // Stepping from the slot rather than from `now` stops small oversleeps adding up. With a
        // 10 ms period and a slot at 100, waking at 115 keeps 110 as the next; waking at 125
        // restarts at 135.
        m_next += m_period;
        if (now - m_next > m_period)
            m_next = now + m_period;
    }
    double elapsed = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return elapsed;
}
double FrameLimiter::Measure()
{
    const Clock::time_point now = Clock::now();
    const double elapsed = m_started ? std::chrono::duration<double>(now - m_last).count() : 0.0;
    m_started = true;
    m_last = now;
    m_next = now + m_period;
    return elapsed;
}
} // namespace platform
