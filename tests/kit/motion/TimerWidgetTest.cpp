#include "kit/motion/TimerWidget.h"

#include "MotionTestSupport.h"

#include "platform/ui/Text.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using VXGameplay::TimerWidget;
using Format = TimerWidget::Format;

namespace
{
struct TimerFixture
{
    Engine engine;
    Node* node = Node::Create("Timer");
    Text& display = node->AddComponent<Text>();
    TimerWidget* timer = nullptr;
    std::vector<int> fired; // ActionTime as each action ran

    // Actions are given before the widget wakes, as a data file would.
    explicit TimerFixture(Format format, std::vector<int> actionTimes = {})
    {
        node->SetActive(false);
        timer = &node->AddComponent<TimerWidget>();
        timer->m_display = &display;
        timer->m_displayFormat = format;
        for (int time : actionTimes)
        {
            TimerWidget::TimeAction action;
            action.time = time;
            action.action.AddListener(Callback<>::Lambda([this] { fired.push_back(TimerWidget::ActionTime()); }));
            timer->m_timeActions.push_back(std::move(action));
        }
        node->SetActive(true);
    }

    // Texts shown after each of `frames` frames of `dt`.
    std::vector<std::string> Run(int frames, float dt)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i)
        {
            engine.Tick(dt);
            shown.push_back(display.GetText());
        }
        return shown;
    }
};
} // namespace

TEST(TimerWidget, FormatsMinutesSecondsAndWholeSeconds)
{
    struct Case
    {
        float seconds;
        Format format;
        const char* text;
    };
    const std::vector<Case> cases{
        {59.9f, Format::MINUTES_SECONDS, "00:59"}, {60.0f, Format::MINUTES_SECONDS, "01:00"},
        {75.3f, Format::MINUTES_SECONDS, "01:15"}, {3725.0f, Format::MINUTES_SECONDS, "62:05"},
        {0.0f, Format::MINUTES_SECONDS, "00:00"},  {2.5f, Format::SECONDS, "2"},
        {2.5f, Format::SECONDS_PLUS_1, "3"},       {0.0f, Format::SECONDS_PLUS_1, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.seconds));
        EXPECT_EQ(TimerWidget::FormatTime(c.seconds, c.format), c.text);
    }
}

TEST(TimerWidget, CountdownShowsThreeTwoOneAndEndsShowingOneAsItCallsBack)
{
    TimerFixture f(Format::SECONDS_PLUS_1);
    std::string shownAtCallback;
    int calls = 0;
    f.timer->StartCountDown(3.0f, [&] {
        ++calls;
        shownAtCallback = f.display.GetText();
    });
    std::vector<std::string> shown = f.Run(12, 0.25f);
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // The callback runs before the frame's display update, which then shows 0 + 1.
    EXPECT_EQ(shownAtCallback, "1");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.timer->IsRunning());
    EXPECT_EQ(f.timer->GetTime(), 0.0f);
    // Stopped: nothing changes any more.
    f.Run(4, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerWidget, ACallbackThatStartsANewCountdownKeepsItRunningWithoutAPauseFrame)
{
    TimerFixture f(Format::SECONDS);
    int rounds = 0;
    std::function<void()> again = [&] {
        ++rounds;
        f.timer->StartCountDown(1.0f, again);
    };
    f.timer->StartCountDown(1.0f, again);
    f.Run(4, 0.25f);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(f.timer->IsRunning());
    // The frame that ended the first countdown showed the new one's time.
    EXPECT_EQ(f.display.GetText(), "1");
    f.Run(1, 0.25f);
    EXPECT_EQ(f.timer->GetTime(), 0.75f);
}

TEST(TimerWidget, ResetAndAddTime)
{
    TimerFixture f(Format::SECONDS);
    int calls = 0;
    f.timer->StartCountDown(10.0f, [&] { ++calls; });
    f.Run(1, 0.25f);
    f.timer->Reset();
    EXPECT_EQ(f.timer->GetTime(), 0.0f);
    f.Run(1, 0.25f);
    EXPECT_EQ(calls, 1);

    // A count-up timer resets to the length of the last countdown.
    f.timer->StartTimer();
    f.Run(1, 0.25f);
    f.timer->Reset();
    EXPECT_EQ(f.timer->GetTime(), 10.0f);

    f.timer->StartCountDown(1.0f, [&] { ++calls; });
    f.timer->AddTime(2.0f);
    f.Run(8, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.timer->GetTime(), 1.0f);
    f.timer->AddTime(-1.25f);
    f.Run(1, 0.25f);
    EXPECT_EQ(calls, 2);
}

TEST(TimerWidget, PausedTimersNeitherAdvanceNorShowNorFire)
{
    TimerFixture f(Format::SECONDS, {0});
    f.timer->StartTimer();
    f.timer->PauseTimer();
    f.display.SetText("paused");
    f.Run(3, 0.25f);
    EXPECT_EQ(f.display.GetText(), "paused");
    EXPECT_TRUE(f.fired.empty());
    f.timer->ResumeTimer();
    f.Run(1, 0.25f);
    EXPECT_EQ(f.timer->GetTime(), 0.25f);
    EXPECT_EQ(f.fired, std::vector<int>{0});
}

TEST(TimerWidget, ActionsFireOncePerChangeOfSecondLargestTimeFirst)
{
    struct Case
    {
        const char* name;
        bool countDown;
        std::vector<int> actionTimes;
        std::vector<int> firedAt; // ActionTime of each action, in firing order
    };
    const std::vector<Case> cases{
        // A countdown of 10 s: 5 fires at the first whole second of 5 or less, 3 at the next change at 3 or less.
        {"countdown", true, {3, 5}, {5, 3}},
        // Two actions at one second fire on two successive changes of second.
        {"same second", true, {5, 5}, {5, 4}},
        // Counting up the test holds at once: one action per change of second from the start.
        {"count-up", false, {3, 5}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TimerFixture f(Format::SECONDS, c.actionTimes);
        if (c.countDown)
            f.timer->StartCountDown(10.0f);
        else
            f.timer->StartTimer();
        f.Run(48, 0.25f);
        EXPECT_EQ(f.fired, c.firedAt);
        EXPECT_TRUE(f.timer->m_timeActions.empty());
    }
}
