#pragma once

#include "GameEvent.h"

#include <cstdint>
#include <string>

// The game's event hub: seven parameterless events raised by the game flow and the actors. Send operations do
// nothing without subscribers; listeners subscribe when created and unsubscribe with an equal pair when destroyed.
class GameplayEvents
{
  public:
    using BasicDelegate = GameEvent<>;
    using IntDelegate = GameEvent<std::int32_t>;
    using StringDelegate = GameEvent<const std::string&>;
    using BoolDelegate = GameEvent<bool>;
    using FloatDelegate = GameEvent<float>;
    using LongDelegate = GameEvent<std::int64_t>;
    using Handler = BasicDelegate::CallbackType;

    static void SubscribeGameStarted(const Handler& handler)
    {
        GameStarted.Subscribe(handler);
    }
    static void UnsubscribeGameStarted(const Handler& handler)
    {
        GameStarted.Unsubscribe(handler);
    }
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
    static void SendRestartGameEvent()
    {
        RestartedGame.Raise();
    }

  private:
    static inline BasicDelegate GameStarted;
    static inline BasicDelegate FinishedLoadingEvent;
    static inline BasicDelegate CleanScenarioEvent;
    static inline BasicDelegate DisableInputEvent;
    static inline BasicDelegate LevelComplete;
    static inline BasicDelegate GameOver;
    static inline BasicDelegate RestartedGame;
};
