/*
 * Gives the game flow and the actors a shared meeting point, so that a sender needs no knowledge
 * of who listens. Each event is one private static delegate with four thin functions over it:
 * subscribe, unsubscribe, connect and send. The delegates are static, so the listeners belong to
 * the program and not to a level or a screen, and a component that subscribes must take itself off
 * again when it is destroyed. The events carry no data: a handler asks other objects, such as the
 * game manager, for the details.
 */
#pragma once

#include "platform/scene/Delegate.h"

#include <cstdint>
#include <string>

// The game's event hub: seven parameterless events raised by the game flow and the actors. Send operations do
// nothing without subscribers. Listeners subscribe when created and unsubscribe with an equal pair when destroyed,
// or hold the connection Connect... gives them (a component hands it to Listen, and it ends with the component).
class GameplayEvents
{
  public:
    using BasicDelegate = platform::Delegate<>;
    using IntDelegate = platform::Delegate<std::int32_t>;
    using StringDelegate = platform::Delegate<const std::string&>;
    using BoolDelegate = platform::Delegate<bool>;
    using FloatDelegate = platform::Delegate<float>;
    using LongDelegate = platform::Delegate<std::int64_t>;
    using Handler = BasicDelegate::CallbackType;

    // The subscription stays until an equal handler is passed to UnsubscribeGameStarted.
    // ParTimeJudge starts its clock from here.
    static void SubscribeGameStarted(const Handler& handler)
    {
        GameStarted.Subscribe(handler);
    }
    // Finds the subscription by equality, so the caller need not keep the first handler:
    // ParTimeJudge calls platform::Bind again with the same object and method.
    static void UnsubscribeGameStarted(const Handler& handler)
    {
        GameStarted.Unsubscribe(handler);
    }
    // Marked nodiscard because the returned connection is the caller's handle on this
    // subscription; a call that drops it draws a compiler warning.
    [[nodiscard]] static platform::Connection ConnectGameStarted(const Handler& handler)
    {
        return GameStarted.Connect(handler);
    }
    // Raising this again before the level is won restarts ParTimeJudge's clock, so the par time
    // counts from the latest start.
    static void SendGameStartedEvent()
    {
        GameStarted.Raise();
    }

    static void SubscribeFinishedLoadingEvent(const Handler& handler)
    {
        FinishedLoadingEvent.Subscribe(handler);
    }
    static void UnsubscribeFinishedLoadingEvent(const Handler& handler)
    {
        FinishedLoadingEvent.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectFinishedLoadingEvent(const Handler& handler)
    {
        return FinishedLoadingEvent.Connect(handler);
    }
    static void SendFinishedLoadingEvent()
    {
        FinishedLoadingEvent.Raise();
    }

    static void SubscribeCleanScenarioEvent(const Handler& handler)
    {
        CleanScenarioEvent.Subscribe(handler);
    }
    static void UnsubscribeCleanScenarioEvent(const Handler& handler)
    {
        CleanScenarioEvent.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectCleanScenarioEvent(const Handler& handler)
    {
        return CleanScenarioEvent.Connect(handler);
    }
    static void SendCleanScenarioEvent()
    {
        CleanScenarioEvent.Raise();
    }

    static void SubscribeDisableInputEvent(const Handler& handler)
    {
        DisableInputEvent.Subscribe(handler);
    }
    static void UnsubscribeDisableInputEvent(const Handler& handler)
    {
        DisableInputEvent.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectDisableInputEvent(const Handler& handler)
    {
        return DisableInputEvent.Connect(handler);
    }
    static void SendDisableInputEvent()
    {
        DisableInputEvent.Raise();
    }

    static void SubscribeLevelComplete(const Handler& handler)
    {
        LevelComplete.Subscribe(handler);
    }
    static void UnsubscribeLevelComplete(const Handler& handler)
    {
        LevelComplete.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectLevelComplete(const Handler& handler)
    {
        return LevelComplete.Connect(handler);
    }
    // ParTimeJudge decides the level's star on this event, and needs a game-started event before
    // it: without a start time the win earns no star.
    static void SendLevelCompleteEvent()
    {
        LevelComplete.Raise();
    }

    static void SubscribeGameOver(const Handler& handler)
    {
        GameOver.Subscribe(handler);
    }
    static void UnsubscribeGameOver(const Handler& handler)
    {
        GameOver.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectGameOver(const Handler& handler)
    {
        return GameOver.Connect(handler);
    }
    static void SendGameOverEvent()
    {
        GameOver.Raise();
    }

    static void SubscribeRestartedGame(const Handler& handler)
    {
        RestartedGame.Subscribe(handler);
    }
    static void UnsubscribeRestartedGame(const Handler& handler)
    {
        RestartedGame.Unsubscribe(handler);
    }
    [[nodiscard]] static platform::Connection ConnectRestartedGame(const Handler& handler)
    {
        return RestartedGame.Connect(handler);
    }
    // Raises RestartedGame; the sender's name differs from that of the subscribe functions, but
    // the delegate is the same.
    static void SendRestartGameEvent()
    {
        RestartedGame.Raise();
    }

  private:
    // Static inline members give one shared delegate per event across every source file that
    // includes this header, with no definition in a .cpp. They are private, so raising goes
    // through the Send functions.
    static inline BasicDelegate GameStarted;
    static inline BasicDelegate FinishedLoadingEvent;
    static inline BasicDelegate CleanScenarioEvent;
    static inline BasicDelegate DisableInputEvent;
    static inline BasicDelegate LevelComplete;
    static inline BasicDelegate GameOver;
    static inline BasicDelegate RestartedGame;
};
