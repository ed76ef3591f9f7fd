/*
 * Tracks one running score against two records of the current placement. Init loads the records,
 * score changes touch only the running value, and UpdateScores compares it with the records when
 * the run ends. Session records sit in a map by placement, so they survive a switch to another
 * placement and back.
 */
#include "ScoreManager.h"

#include "KitArithmetic.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PreferenceStore.h"

namespace VXGameplay
{
using platform::PreferenceStore;

void ScoreManager::Init()
{
    InternalInit();
}

void ScoreManager::InternalInit()
{
    m_score = 0;
    const auto session = m_sessionScoreSave.find(m_scorePlacement);
    // A placement with no closed record since launch is not in the map and starts at 0.
    m_bestSessionScore = session != m_sessionScoreSave.end() ? session->second : 0;
    m_bestScore = PreferenceStore::Instance().GetInt(BestScoreKey(m_scorePlacement), 0);
}

void ScoreManager::ChangePlacement(std::string newPlacement)
{
    // Choosing the current placement again must not reach InternalInit, which would wipe the
    // running score.
    if (newPlacement == m_scorePlacement)
        return;
    m_scorePlacement = newPlacement;
    // Records are reloaded before the event, so listeners read those of the new placement. The
    // score's drop to 0 raises no ScoreChanged; listeners learn of it through PlacementChanged.
    InternalInit();
    SendPlacementChangedChangedEvent();
}

void ScoreManager::AddScore(std::int32_t addScore)
{
    m_score = SaturatingAdd(m_score, addScore);
    // Raised even when 0 was added or the sum is stuck at its limit, unlike in SetScore.
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(std::int32_t newScore)
{
    if (newScore == m_score)
        return;
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

void ScoreManager::UpdateScores()
{
    // The two records are judged separately, and a tie changes neither. With a best of 50 and a
    // session best of 20, a score of 30 raises only the session best.
    if (m_score > m_bestScore)
    {
        m_bestScore = m_score;
        PreferenceStore::Instance().SetInt(BestScoreKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore)
    {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_bestSessionScore;
    }
    m_score = 0;
}

std::int32_t ScoreManager::GetBestScore(const std::string& placement) const
{
    // The current placement is answered from memory, which InternalInit loaded and UpdateScores
    // keeps up to date.
    if (placement.empty() || placement == m_scorePlacement)
        return m_bestScore;
    return PreferenceStore::Instance().GetInt(BestScoreKey(placement), 0);
}

void ScoreManager::SendScoreChangedEvent(std::int32_t newValue)
{
    ScoreChanged.Raise(newValue);
}

void ScoreManager::SendPlacementChangedChangedEvent()
{
    PlacementChanged.Raise();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ScoreManager, method("ChangePlacement", &Self::ChangePlacement),
                   method("AddScore", &Self::AddScore), method("SetScore", &Self::SetScore),
                   method("UpdateScores", &Self::UpdateScores))
