#pragma once

#include "KitDelegates.h"

#include "core/SceneSingleton.h"

#include <cstdint>
#include <map>
#include <string>

namespace VXGameplay
{
// The current run's score with two records per placement: the all-time best (preference store, "bestScore" +
// placement) and the best since launch (memory only).
class ScoreManager final : public VXCore::SceneSingleton<ScoreManager>
{
  public:
    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* BEST_SCORE = "bestScore";

    static inline IntDelegate ScoreChanged;
    static inline BaiscDelegate PlacementChanged;

    // A new placement starts a new run (the running score is lost).
    void ChangePlacement(std::string newPlacement);
    void AddScore(std::int32_t addScore);
    void SetScore(std::int32_t newScore);
    // Closes the run: records beaten are updated (the best stored), then the score returns to 0 silently.
    void UpdateScores();
    // The best of `placement`; the one in memory for "" or the current placement, else the stored one.
    std::int32_t GetBestScore(const std::string& placement = {}) const;

    std::int32_t Score() const
    {
        return m_score;
    }
    std::int32_t BestScore() const
    {
        return m_bestScore;
    }
    std::int32_t BestSessionScore() const
    {
        return m_bestSessionScore;
    }
    const std::string& Placement() const
    {
        return m_scorePlacement;
    }

    static void SendScoreChangedEvent(std::int32_t newValue);
    static void SendPlacementChangedChangedEvent();

  protected:
    void Init() override;

  private:
    void InternalInit();
    static std::string BestScoreKey(const std::string& placement)
    {
        return BEST_SCORE + placement;
    }

    std::int32_t m_score = 0;
    std::int32_t m_bestScore = 0;
    std::int32_t m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, std::int32_t> m_sessionScoreSave;
};
} // namespace VXGameplay
