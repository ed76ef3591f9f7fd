#include "TimerWidget.h"

#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace VXGameplay
{
namespace
{
// The largest integer not above the value, kept inside int's range.
int WholeSeconds(double seconds)
{
    const double floored = std::floor(seconds);
    if (!(floored > static_cast<double>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(floored);
}

// The number with at least two digits, a minus sign in front of them.
std::string TwoDigits(int value)
{
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2)
        digits.insert(0, "0");
    return value < 0 ? "-" + digits : digits;
}
} // namespace

std::string TimerWidget::FormatTime(float seconds, Format format)
{
    const int s = WholeSeconds(seconds);
    switch (format)
    {
    case Format::MINUTES_SECONDS:
        return TwoDigits(WholeSeconds(static_cast<double>(seconds) / 60.0)) + ":" + TwoDigits(s % 60);
    case Format::SECONDS:
        return std::to_string(s);
    case Format::SECONDS_PLUS_1:
        return std::to_string(static_cast<long long>(s) + 1);
    }
    return std::to_string(s);
}

void TimerWidget::Awake()
{
    // Stable, so two actions at the same second keep the designer's order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [](const TimeAction& a, const TimeAction& b) { return a.time > b.time; });
}

void TimerWidget::StartTimer()
{
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
}

void TimerWidget::StartCountDown(float seconds, Callback callback)
{
    m_time = seconds;
    m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
}

void TimerWidget::Reset()
{
    m_timer = m_countDown ? 0.0f : m_time;
}

void TimerWidget::Update()
{
    if (!m_running)
        return;
    // 1. Advance; a finished countdown calls back, which may start the timer again.
    if (m_countDown)
    {
        m_timer -= platform::Time::deltaTime;
        if (m_timer <= 0.0f)
        {
            m_timer = 0.0f;
            m_running = false;
            if (m_countDownFinishedCallback)
            {
                // Held by copy: the callback may start a new countdown that replaces it.
                Callback finished = m_countDownFinishedCallback;
                finished();
            }
        }
    }
    else
    {
        m_timer += platform::Time::deltaTime;
    }
    // 2. and 3. Show the time.
    const int s = WholeSeconds(m_timer);
    if (platform::Text* display = m_display.Get())
        display->SetText(FormatTime(m_timer, m_displayFormat));
    // 4. At most one action per change of whole second.
    if (!m_timeActions.empty() && s != m_lastSecond)
    {
        if (m_timeActions.front().time >= s)
        {
            s_actionTime = s;
            // Taken off the list before it runs, so the action may start or change the timer safely.
            TimeAction fired = std::move(m_timeActions.front());
            m_timeActions.erase(m_timeActions.begin());
            fired.action.Invoke();
        }
        m_lastSecond = s;
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TimerWidget, FIELD(m_display), FIELD(m_displayFormat), FIELD(m_timeActions),
                   method("StartTimer", &Self::StartTimer), method("PauseTimer", &Self::PauseTimer),
                   method("ResumeTimer", &Self::ResumeTimer), method("Reset", &Self::Reset),
                   method("AddTime", &Self::AddTime))
