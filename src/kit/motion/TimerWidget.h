#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/EventList.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace VXGameplay
{
// A stopwatch or countdown in scaled time, shown in a UI text, with a callback when a countdown runs out and
// designer-wired actions at chosen whole seconds.
class TimerWidget final : public platform::Component
{
  public:
    enum class Format
    {
        MINUTES_SECONDS = 0, // "01:15"
        SECONDS = 1,         // the whole seconds
        SECONDS_PLUS_1 = 2   // the whole seconds plus one: a countdown shows 3, 2, 1
    };
    // An action fired once, when the timer's whole second first comes to `time` or below.
    struct TimeAction
    {
        int time = 0;
        platform::EventList action;
    };
    using Callback = std::function<void()>;

    platform::Weak<platform::Text> m_display; // optional
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions; // still to fire; sorted by descending time when created
    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f; // length of the last countdown started
    int m_lastSecond = -1;
    Callback m_countDownFinishedCallback;

    // Counts up from 0.
    void StartTimer();
    // Counts down from `seconds`; the callback runs when it reaches 0.
    void StartCountDown(float seconds, Callback callback = {});
    void PauseTimer()
    {
        m_running = false;
    }
    void ResumeTimer()
    {
        m_running = true;
    }
    // A countdown's time becomes 0 and a count-up timer's becomes m_time; the running state stays.
    void Reset();
    // Negative seconds take time away.
    void AddTime(float seconds)
    {
        m_timer += seconds;
    }
    float GetTime() const
    {
        return m_timer;
    }
    bool IsRunning() const
    {
        return m_running;
    }
    void SetDisplay(platform::Text* display)
    {
        m_display = display;
    }
    // The whole second at which the last action fired, for that action to read.
    static int ActionTime()
    {
        return s_actionTime;
    }

    // The text shown for a time in a format.
    static std::string FormatTime(float seconds, Format format);

  protected:
    void Awake() override;  // sorts the actions
    void Update() override; // advances, shows and fires, while running

  private:
    static inline int s_actionTime = 0;
};

PLATFORM_ENUM(TimerWidget::Format, {{"MINUTES_SECONDS", TimerWidget::Format::MINUTES_SECONDS},
                                    {"SECONDS", TimerWidget::Format::SECONDS},
                                    {"SECONDS_PLUS_1", TimerWidget::Format::SECONDS_PLUS_1}})
PLATFORM_RECORD(TimerWidget::TimeAction, FIELD(time), FIELD(action))
} // namespace VXGameplay
