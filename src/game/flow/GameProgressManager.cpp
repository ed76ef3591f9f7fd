/*
 * Holds the level and stage counters in memory and writes each change straight to its storage key.
 * Init loads both, and a completed stage flows from CompleteStage through LevelCompletedInternal
 * to the LevelCompleted delegate.
 */
#include "GameProgressManager.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

#include <limits>
#include <string>

namespace
{
constexpr const char* LEVEL_KEY = BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL;
constexpr const char* STAGE_KEY = BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE;

// Counters are plain 32-bit values; at the top they stay there, since a negative level or stage indexes nothing.
std::int32_t Next(std::int32_t value)
{
    // Compares before adding, because signed overflow is undefined: 41 gives 42, while 2147483647
    // is returned unchanged.
    return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

// A stored counter is outside input: one below zero (edited or damaged saves) starts from the beginning instead.
std::int32_t StoredCounter(const char* key, const char* what)
{
    const std::int32_t stored = VXCore::Tovaro::GetInt(key, 0);
    if (stored >= 0)
    {
        return stored;
    }
    platform::Log::Warning("GameProgressManager: the stored " + std::string(what) + " " + std::to_string(stored) +
                           " is below zero; starting from 0");
    // Only the value in memory is corrected; the negative one stays stored until the next change
    // writes that key.
    return 0;
}
} // namespace

void GameProgressManager::Init()
{
    m_currentLevel = StoredCounter(LEVEL_KEY, "level");
    m_currentStage = StoredCounter(STAGE_KEY, "stage");
}

std::int32_t GameProgressManager::CurrentLevel()
{
    const GameProgressManager* instance = Instance();
    return instance ? instance->m_currentLevel : 0;
}

std::int32_t GameProgressManager::CurrentStage()
{
    const GameProgressManager* instance = Instance();
    return instance ? instance->m_currentStage : 0;
}

bool GameProgressManager::CompleteStage(std::int32_t levelSize, std::int32_t /*score*/)
{
    m_currentStage = Next(m_currentStage);
    VXCore::Tovaro::SetInt(STAGE_KEY, m_currentStage);
    // GameManager passes a size of 1, so stage 0 becomes 1 and the level completes at once. With
    // size 3, stage 1 becomes 2 and the level goes on. A stage already past the size completes it
    // too.
    if (levelSize < 1 || m_currentStage < levelSize)
    {
        return false;
    }
    LevelCompletedInternal();
    return true;
}

void GameProgressManager::LevelCompletedInternal()
{
    // Both counters are updated and written before the event is raised, so a handler that reads
    // them sees stage 0 of the new level.
    OverrideStage(0);
    m_currentLevel = Next(m_currentLevel);
    VXCore::Tovaro::SetInt(LEVEL_KEY, m_currentLevel);
    SendLevelCompletedEvent();
}

void GameProgressManager::OverrideStage(std::int32_t stage)
{
    m_currentStage = stage;
    VXCore::Tovaro::SetInt(STAGE_KEY, stage);
}

// Leaves the stage as it is and raises no event. The value is not checked here, so callers must
// pass zero or more.
void GameProgressManager::OverrideLevel(std::int32_t level)
{
    m_currentLevel = level;
    VXCore::Tovaro::SetInt(LEVEL_KEY, level);
}

// The delegate is static, so subscribing needs no manager instance and the subscriptions outlive
// one.
void GameProgressManager::SubscribeLevelCompleted(const BasicDelegate::CallbackType& handler)
{
    LevelCompleted.Subscribe(handler);
}

void GameProgressManager::UnsubscribeLevelCompleted(const BasicDelegate::CallbackType& handler)
{
    LevelCompleted.Unsubscribe(handler);
}

void GameProgressManager::SendLevelCompletedEvent()
{
    LevelCompleted.Raise();
}

PLATFORM_COMPONENT(GameProgressManager)
