/*
 * Checks the static events of GameplayEvents: who is called on a send, in which order, and how
 * subscriptions added or removed during a send take effect. Small listeners write their names to a
 * shared log, and comparing that log with an expected list tests both the calls and their order.
 * The events outlive a test, so each test takes its own subscriptions away before its locals go.
 */
#include "game/flow/GameplayEvents.h"

#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
// Checked at compile time: each delegate type must carry exactly this argument list, including the
// string passed by const reference and the fixed integer widths.
static_assert(std::is_same_v<GameplayEvents::BasicDelegate::CallbackType, platform::Callback<>>);
static_assert(std::is_same_v<GameplayEvents::IntDelegate::CallbackType, platform::Callback<std::int32_t>>);
static_assert(std::is_same_v<GameplayEvents::StringDelegate::CallbackType, platform::Callback<const std::string&>>);
static_assert(std::is_same_v<GameplayEvents::BoolDelegate::CallbackType, platform::Callback<bool>>);
static_assert(std::is_same_v<GameplayEvents::FloatDelegate::CallbackType, platform::Callback<float>>);
static_assert(std::is_same_v<GameplayEvents::LongDelegate::CallbackType, platform::Callback<std::int64_t>>);

struct Listener
{
    // Not owned; the log must outlive every send that can reach this listener.
    std::vector<std::string>* log;
    std::string name;
    void Heard()
    {
        log->push_back(name);
    }
};

// Ties the three functions of one event together, so a single loop can run the same check over the
// whole table.
struct Event
{
    const char* name;
    void (*subscribe)(const GameplayEvents::Handler&);
    void (*unsubscribe)(const GameplayEvents::Handler&);
    void (*send)();
};

// The order matters: the test sends in table order and expects the names in that order.
const Event EVENTS[] = {
    {"GameStarted", &GameplayEvents::SubscribeGameStarted, &GameplayEvents::UnsubscribeGameStarted,
     &GameplayEvents::SendGameStartedEvent},
    {"FinishedLoadingEvent", &GameplayEvents::SubscribeFinishedLoadingEvent,
     &GameplayEvents::UnsubscribeFinishedLoadingEvent, &GameplayEvents::SendFinishedLoadingEvent},
    {"CleanScenarioEvent", &GameplayEvents::SubscribeCleanScenarioEvent, &GameplayEvents::UnsubscribeCleanScenarioEvent,
     &GameplayEvents::SendCleanScenarioEvent},
    {"DisableInputEvent", &GameplayEvents::SubscribeDisableInputEvent, &GameplayEvents::UnsubscribeDisableInputEvent,
     &GameplayEvents::SendDisableInputEvent},
    {"LevelComplete", &GameplayEvents::SubscribeLevelComplete, &GameplayEvents::UnsubscribeLevelComplete,
     &GameplayEvents::SendLevelCompleteEvent},
    {"GameOver", &GameplayEvents::SubscribeGameOver, &GameplayEvents::UnsubscribeGameOver,
     &GameplayEvents::SendGameOverEvent},
    {"RestartedGame", &GameplayEvents::SubscribeRestartedGame, &GameplayEvents::UnsubscribeRestartedGame,
     &GameplayEvents::SendRestartGameEvent},
};

// A screen that, like the end screens, answers FinishedLoadingEvent and leaves when destroyed.
class Screen final : public platform::Component
{
  public:
    std::vector<std::string>* log = nullptr;
    // Node to destroy when the event arrives; left empty, the screen only logs.
    platform::Weak<platform::Node> replaces;

  protected:
    // Subscribes as soon as the component wakes, so log has to be set before the event is next
    // sent.
    void Awake() override
    {
        GameplayEvents::SubscribeFinishedLoadingEvent(platform::Bind(this, &Screen::Loaded));
    }
    void OnDestroy() override
    {
        // A freshly bound callback matches the earlier one, because object and method are the
        // same.
        GameplayEvents::UnsubscribeFinishedLoadingEvent(platform::Bind(this, &Screen::Loaded));
    }

  private:
    void Loaded()
    {
        // Logged before the destruction below, so the log shows the order in which screens were
        // called.
        log->push_back(GetNode().name);
        if (replaces)
        {
            platform::Destroy(replaces.Get());
        }
    }
};
} // namespace

// The first round of sends has no subscribers and must do nothing. In the second, each event has
// one listener named after it, so an event wired to another's list would put a wrong, doubled or
// missing name in the log.
TEST(GameplayEvents, EachSendCallsOnlyItsOwnSubscribersAndNothingWithoutAny)
{
    std::vector<std::string> log;
    for (const Event& event : EVENTS)
    {
        event.send();
    }
    EXPECT_TRUE(log.empty());

    std::vector<Listener> listeners;
    // Bind keeps the address of the element just added. Without the reserve a growing vector would
    // move the listeners and leave earlier subscriptions pointing at freed memory.
    listeners.reserve(std::size(EVENTS));
    for (const Event& event : EVENTS)
    {
        listeners.push_back({&log, event.name});
        event.subscribe(platform::Bind(&listeners.back(), &Listener::Heard));
    }
    for (const Event& event : EVENTS)
    {
        event.send();
    }
    for (std::size_t i = 0; i < std::size(EVENTS); ++i)
    {
        EVENTS[i].unsubscribe(platform::Bind(&listeners[i], &Listener::Heard));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"GameStarted", "FinishedLoadingEvent", "CleanScenarioEvent",
                                             "DisableInputEvent", "LevelComplete", "GameOver", "RestartedGame"}));
}

// Subscriptions form an ordered list that keeps duplicates: a, b, a. Removing a once leaves a, b
// and not b, a, which shows that the latest match goes first.
TEST(GameplayEvents, SamePairTwiceIsCalledTwiceAndOneUnsubscriptionLeavesOne)
{
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    GameplayEvents::SubscribeGameOver(platform::Bind(&a, &Listener::Heard));
    GameplayEvents::SubscribeGameOver(platform::Bind(&b, &Listener::Heard));
    GameplayEvents::SubscribeGameOver(platform::Bind(&a, &Listener::Heard));
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    log.clear();
    GameplayEvents::UnsubscribeGameOver(platform::Bind(&a, &Listener::Heard));
    Listener never{&log, "never"};
    // Removing a callback that was never subscribed leaves the list as it was.
    GameplayEvents::UnsubscribeGameOver(platform::Bind(&never, &Listener::Heard));
    GameplayEvents::SendGameOverEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    GameplayEvents::UnsubscribeGameOver(platform::Bind(&a, &Listener::Heard));
    GameplayEvents::UnsubscribeGameOver(platform::Bind(&b, &Listener::Heard));
    log.clear();
    GameplayEvents::SendGameOverEvent();
    EXPECT_TRUE(log.empty());
}

// The joiner subscribes "late" in the middle of the first send, which logs only "joiner"; the
// second send reaches "late". A send thus works on the subscribers present when it began.
TEST(GameplayEvents, ChangesDuringARaiseApplyFromTheNextRaise)
{
    std::vector<std::string> log;
    Listener late{&log, "late"};
    // Kept in a variable because the same callback is needed again to unsubscribe it.
    const auto joinsLate = platform::Callback<>::Lambda([&] {
        log.push_back("joiner");
        GameplayEvents::SubscribeLevelComplete(platform::Bind(&late, &Listener::Heard));
    });
    GameplayEvents::SubscribeLevelComplete(joinsLate);
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"joiner"}));

    // Taken out before the second send, or it would log again and subscribe "late" a second time.
    GameplayEvents::UnsubscribeLevelComplete(joinsLate);
    log.clear();
    GameplayEvents::SendLevelCompleteEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    GameplayEvents::UnsubscribeLevelComplete(platform::Bind(&late, &Listener::Heard));
}

// The first screen marks the second for destruction while the event is being sent. The second is
// still called in that send, and is gone from the next one after a tick.
TEST(GameplayEvents, ScreenDestroyedDuringTheRaiseIsStillCalled)
{
    platform::Engine engine;
    std::vector<std::string> log;
    // Screens subscribe in the order they are added, so the replacing one must come first to act
    // before the replaced one is reached.
    auto addScreen = [&](const char* name) {
        auto& screen = platform::Node::Create(name)->AddComponent<Screen>();
        screen.log = &log;
        return &screen;
    };
    Screen* replacing = addScreen("LevelCompleteScreen");
    Screen* replaced = addScreen("GameOverScreen");
    replacing->replaces = &replaced->GetNode();

    GameplayEvents::SendFinishedLoadingEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"LevelCompleteScreen", "GameOverScreen"}));

    // The tick carries out the pending destruction; OnDestroy then removes the second screen's
    // subscription.
    engine.Tick(1.0f / 64.0f);
    log.clear();
    GameplayEvents::SendFinishedLoadingEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"LevelCompleteScreen"}));
    // Runs OnDestroy at once, so the event holds no callback to this screen after the log is gone.
    platform::DestroyImmediate(&replacing->GetNode());
}
