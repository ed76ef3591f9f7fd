/*
 * Copies the game manager's decision into fields that stay readable until Reset(). Two gameplay
 * events set the started and loaded flags, and EndFrame() asks the manager only once the level has
 * loaded, keeping the first decided outcome.
 */
#include "OutcomeWatch.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameplayEvents.h"
#include "platform/scene/Engine.h"

namespace pinflow
{
const char* OutcomeName(Outcome outcome)
{
    switch (outcome)
    {
    case Outcome::WON:
        return "won";
    case Outcome::LOST:
        return "lost";
    case Outcome::NONE:
        break;
    }
    return "none";
}

OutcomeWatch::OutcomeWatch()
{
    // These bindings point at this object, so the destructor has to remove the same two.
    GameplayEvents::SubscribeGameStarted(platform::Bind(this, &OutcomeWatch::Gameplay_GameStarted));
    GameplayEvents::SubscribeFinishedLoadingEvent(platform::Bind(this, &OutcomeWatch::Gameplay_FinishedLoading));
}

OutcomeWatch::~OutcomeWatch()
{
    GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &OutcomeWatch::Gameplay_GameStarted));
    GameplayEvents::UnsubscribeFinishedLoadingEvent(platform::Bind(this, &OutcomeWatch::Gameplay_FinishedLoading));
}

void OutcomeWatch::Reset()
{
    m_outcome = Outcome::NONE;
    m_cause.clear();
    m_started = false;
    m_loaded = false;
}

void OutcomeWatch::EndFrame()
{
    // Until the loading event arrives, the manager found may still be the last level's, with its
    // outcome already decided. A stored outcome is not overwritten.
    if (!m_loaded || m_outcome != Outcome::NONE || !platform::Engine::TryInstance())
        return;
    const GameManager* manager = platform::FindFirstObjectOfType<GameManager>();
    if (!manager || !manager->Outcome().Decided())
        return;
    const LevelOutcome& outcome = manager->Outcome();
    if (outcome.result == LevelOutcome::Result::COMPLETE)
        m_outcome = Outcome::WON;
    else
    {
        m_outcome = Outcome::LOST;
        m_cause = LevelOutcome::Name(outcome.cause);
    }
}

void OutcomeWatch::Gameplay_GameStarted()
{
    m_started = true;
}

void OutcomeWatch::Gameplay_FinishedLoading()
{
    m_loaded = true;
}
} // namespace pinflow
