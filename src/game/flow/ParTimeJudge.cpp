/*
 * Times a level from the game-started event to the level-complete event and awards its star when
 * the time is within the level's par. A negative m_startedAt means that no timing is running. The
 * star is stored under an index into the level list, even when the level in play lies past the
 * list's end.
 */
#include "ParTimeJudge.h"

#include "Chunks.h"
#include "GameManager.h"
#include "GameplayEvents.h"
#include "Level.h"
#include "LevelRecords.h"
#include "ScenarioManager.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"

#include <string>

void ParTimeJudge::Awake()
{
    GameplayEvents::SubscribeGameStarted(platform::Bind(this, &ParTimeJudge::Gameplay_GameStarted));
    GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &ParTimeJudge::Gameplay_LevelComplete));
}

void ParTimeJudge::OnDestroy()
{
    GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &ParTimeJudge::Gameplay_GameStarted));
    GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &ParTimeJudge::Gameplay_LevelComplete));
}

// Inside the list a level is its own index. Past the end, the scenario manager says which listed
// level is repeated; without it, or with its buffer below 1, the last level stands in, so 23 of 20
// gives 19.
int ParTimeJudge::ListIndex(int level)
{
    const int levels = static_cast<int>(VXGameplay::Chunks::SimpleLevels.size());
    if (level < levels)
        return level;
    const VXGameplay::ScenarioManager* scenarios = platform::FindFirstObjectOfType<VXGameplay::ScenarioManager>();
    if (!scenarios || scenarios->LoppedLevelBuffer() < 1)
        return levels - 1;
    return scenarios->GetLoopedLevel(level);
}

void ParTimeJudge::Gameplay_GameStarted()
{
    m_startedAt = platform::Time::time;
}

void ParTimeJudge::Gameplay_LevelComplete()
{
    // Cleared first, so every early return below leaves the win marked as unstarred.
    s_lastWinStarred = false;
    const GameManager* manager = platform::FindFirstObjectOfType<GameManager>();
    const Level* level = manager ? manager->GetLevel() : nullptr;
    if (!level || m_startedAt < 0.0f || level->m_parSeconds <= 0.0f)
        return;
    const float seconds = platform::Time::time - m_startedAt;
    // Ends the timing, so a second level-complete event without a new start earns nothing.
    m_startedAt = -1.0f;
    // The par itself still counts: with a par of 20, a win at 20 seconds earns the star and one at
    // 20.1 does not.
    if (seconds > level->m_parSeconds)
        return;
    const int index = ListIndex(manager->LevelInPlay());
    // Set even when the level already had its star, so it tells about this win and not about a new
    // record.
    s_lastWinStarred = true;
    // Asked before the award, which would make the answer true and silence the log line.
    if (!LevelRecords::HasStar(index))
        platform::Log::Info("Star for level " + std::to_string(index + 1));
    LevelRecords::AwardStar(index);
}

PLATFORM_COMPONENT(ParTimeJudge);
