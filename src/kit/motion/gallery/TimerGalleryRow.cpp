#include "TimerGalleryRow.h"

#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Delegate.h"

#include <algorithm>

#include <functional>
#include <string>

namespace VXGameplay
{
void TimerGalleryRow::OnEnable()
{
    StartRound();
}

void TimerGalleryRow::StartRound()
{
    TimerWidget* timer = m_timer.Get();
    if (!timer)
        return;
    ++m_round;
    // Fired actions are gone for good, so each round hands the timer a fresh set, latest second first.
    std::vector<int> times = m_actionTimes;
    std::sort(times.begin(), times.end(), std::greater<>());
    timer->m_timeActions.clear();
    for (int time : times)
    {
        TimerWidget::TimeAction action;
        action.time = time;
        action.action.AddListener(platform::Bind(this, &TimerGalleryRow::ShowActionTime));
        timer->m_timeActions.push_back(std::move(action));
    }
    timer->m_lastSecond = -1;
    timer->StartCountDown(m_seconds, platform::Bind(this, &TimerGalleryRow::RoundFinished));
    if (platform::Text* status = m_status.Get())
        status->SetText("Countdown " + std::to_string(m_round) + " from " +
                        platform::TextFormat::FormatNumber(m_seconds) + " s");
}

void TimerGalleryRow::ShowActionTime()
{
    platform::Text* status = m_status.Get();
    const TimerWidget* timer = m_timer.Get();
    if (!status || !timer)
        return;
    // Named in the clock's own format, as the clock read when it fired: the text stays true while the clock
    // counts on, where "N s left" went stale a second later.
    const TimerWidget::Format format = timer->m_displayFormat;
    std::string when = TimerWidget::FormatTime(static_cast<float>(TimerWidget::ActionTime()), format);
    if (format != TimerWidget::Format::MINUTES_SECONDS)
        when += " s";
    status->SetText("Action fired at " + when);
}

void TimerGalleryRow::RoundFinished()
{
    StartRound();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TimerGalleryRow, FIELD(m_timer), FIELD(m_status), FIELD(m_seconds), FIELD(m_actionTimes),
                   method("ShowActionTime", &Self::ShowActionTime))
