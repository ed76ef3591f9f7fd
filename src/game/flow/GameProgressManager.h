#pragma once

#include "core/SceneSingleton.h"
#include "platform/scene/Delegate.h"

#include <cstdint>

// The player's position in the game: the current level and the stages completed in it, stored on every change.
// Completing the last stage of a level resets the stage, advances the level and raises LevelCompleted.
class GameProgressManager final : public VXCore::SceneSingleton<GameProgressManager>
{
  public:
    using BasicDelegate = platform::Delegate<>;

    // Zero-based; reading them initialises the manager. 0 while the app quits and there is no manager.
    static std::int32_t CurrentLevel();
    static std::int32_t CurrentStage();

    // Counts one more stage; returns true when that completed a level of `levelSize` stages. A size below 1 never
    // completes a level. `score` is not used.
    bool CompleteStage(std::int32_t levelSize, std::int32_t score);
    void StartStage()
    {
    }
    // Leaves the counters as they are.
    void FailStage()
    {
    }
    void OverrideStage(std::int32_t stage);
    void OverrideLevel(std::int32_t level);

    static void SubscribeLevelCompleted(const BasicDelegate::CallbackType& handler);
    static void UnsubscribeLevelCompleted(const BasicDelegate::CallbackType& handler);
    static void SendLevelCompletedEvent();

  protected:
    void Init() override;

  private:
    void LevelCompletedInternal();

    // Equal to the stored values after every change.
    std::int32_t m_currentLevel = 0;
    std::int32_t m_currentStage = 0;

    static inline BasicDelegate LevelCompleted;
};
