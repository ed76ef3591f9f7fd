/*
 * Aims the pointing hand at the first pin of the level's solution while the current level is 0.
 * Start and the game-started event both lead to PointAtFirstPin, which can therefore run more than
 * once and simply aims the hand again.
 */
#include "FirstLevelHint.h"

#include "PointingHand.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameProgressManager.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/Level.h"
#include "platform/data/ComponentRegistry.h"

void FirstLevelHint::Awake()
{
    GameplayEvents::SubscribeGameStarted(platform::Bind(this, &FirstLevelHint::Gameplay_GameStarted));
}

void FirstLevelHint::OnDestroy()
{
    // Binds the same object and method as Awake did, so the matching subscription is removed
    // before this component goes away.
    GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &FirstLevelHint::Gameplay_GameStarted));
}

// The game screen appears as play starts, so its first frame is the start of play.
void FirstLevelHint::Start()
{
    PointAtFirstPin();
}

void FirstLevelHint::Gameplay_GameStarted()
{
    PointAtFirstPin();
}

void FirstLevelHint::PointAtFirstPin()
{
    PointingHand* hand = m_hand.Get();
    const GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->GetLevel() : nullptr;
    // The empty test has to precede front(), which is undefined on an empty vector.
    if (!hand || !level || GameProgressManager::CurrentLevel() != 0 || level->m_solution.empty())
        return;
    hand->PointAt(level->m_solution.front().Get());
}

PLATFORM_COMPONENT(FirstLevelHint, FIELD(m_hand));
