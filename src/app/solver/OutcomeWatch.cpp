#include "OutcomeWatch.h"

#include "game/flow/GameplayEvents.h"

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
    m_connections.push_back(
        GameplayEvents::ConnectDisableInputEvent(platform::Bind(this, &OutcomeWatch::Gameplay_DisableInput)));
    m_connections.push_back(
        GameplayEvents::ConnectLevelComplete(platform::Bind(this, &OutcomeWatch::Gameplay_LevelComplete)));
    m_connections.push_back(GameplayEvents::ConnectGameOver(platform::Bind(this, &OutcomeWatch::Gameplay_GameOver)));
    m_connections.push_back(
        GameplayEvents::ConnectGameStarted(platform::Bind(this, &OutcomeWatch::Gameplay_GameStarted)));
    m_connections.push_back(
        GameplayEvents::ConnectFinishedLoadingEvent(platform::Bind(this, &OutcomeWatch::Gameplay_FinishedLoading)));
}

void OutcomeWatch::Reset()
{
    m_outcome = Outcome::NONE;
    m_cause.clear();
    m_inputDisabled = false;
    m_started = false;
    m_loaded = false;
}

void OutcomeWatch::EndFrame()
{
    // The level-complete sequence switches input off and completes in one call, so input switched off with no
    // completion by the end of the frame is a failure sequence.
    if (m_outcome == Outcome::NONE && m_inputDisabled)
        m_outcome = Outcome::LOST;
}

void OutcomeWatch::Gameplay_DisableInput()
{
    if (!m_loaded)
        return;
    if (m_outcome == Outcome::NONE && m_inputDisabled)
        m_outcome = Outcome::LOST;
    m_inputDisabled = true;
}

void OutcomeWatch::Gameplay_LevelComplete()
{
    if (m_loaded && m_outcome == Outcome::NONE)
        m_outcome = Outcome::WON;
}

void OutcomeWatch::Gameplay_GameOver()
{
    if (m_loaded && m_outcome == Outcome::NONE)
        m_outcome = Outcome::LOST;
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
