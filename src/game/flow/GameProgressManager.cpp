#include "GameProgressManager.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "platform/data/ComponentRegistry.h"

namespace
{
constexpr const char* LEVEL_KEY = BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL;
constexpr const char* STAGE_KEY = BucketGameplaySubmodule::PROGRESS_MANAGER_STAGE;

// Counters are plain 32-bit values; past the top they wrap instead of overflowing.
std::int32_t Next(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}
} // namespace

void GameProgressManager::Init()
{
    m_currentLevel = VXCore::Tovaro::GetInt(LEVEL_KEY, 0);
    m_currentStage = VXCore::Tovaro::GetInt(STAGE_KEY, 0);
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
    if (levelSize < 1 || m_currentStage < levelSize)
    {
        return false;
    }
    LevelCompletedInternal();
    return true;
}

void GameProgressManager::LevelCompletedInternal()
{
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

void GameProgressManager::OverrideLevel(std::int32_t level)
{
    m_currentLevel = level;
    VXCore::Tovaro::SetInt(LEVEL_KEY, level);
}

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
