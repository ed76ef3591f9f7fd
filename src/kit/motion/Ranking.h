#pragma once

#include "RankedPlayer.h"

#include "core/SceneSingleton.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

#include <vector>

namespace VXGameplay
{
// The per-scene keeper of the leaderboard: every registered participant in one list, re-sorted by points
// at most once per frame, after all per-frame updates, announcing each re-sort with RankingChanged.
class Ranking final : public VXCore::SceneSingleton<Ranking>
{
  public:
    using BasicDelegate = platform::Callback<>;
    // Raised after each re-sort.
    static inline platform::Delegate<> RankingChanged;

    bool m_scoreChanged = false; // a re-sort is due at the end of this frame

    // Appends unless listed, then marks a re-sort.
    static void RegisterElement(RankedPlayer* rankedElement);
    // Removes if listed; no re-sort.
    static void DeregisterElement(RankedPlayer* rankedElement);
    // Empties the list; no event.
    static void Clear();
    static void ScoreChanged();
    static void SendRankingChangedEvent();
    // The shared list, best first after a re-sort; created once for the run and shared by all scenes.
    static const std::vector<platform::Weak<RankedPlayer>>& RankedPlayers();
    // Negative when x ranks above y: more points, then the local player, then names in descending
    // culture-aware order.
    static int Compare(const RankedPlayer& x, const RankedPlayer& y);

  protected:
    void Init() override
    {
    }
    void LateUpdate() override; // the re-sort

  private:
    static void Sort();

    static inline std::vector<platform::Weak<RankedPlayer>> s_ranking;
};
} // namespace VXGameplay
