#pragma once

#include "RankingCell.h"

#include "platform/scene/Component.h"

#include <vector>

namespace VXGameplay
{
// Keeps fixed cells showing the top ranks, and an extra cell for the local player when below them,
// refreshed at every re-sort of the leaderboard.
class RealTimeRankingWidget final : public platform::Component
{
  public:
    std::vector<platform::Weak<RankingCell>> m_elements; // in rank order
    platform::Weak<RankingCell> m_extraElement;          // optional

    // Refreshes every cell from the leaderboard.
    void UpdateScore();

  protected:
    void Awake() override; // subscribes and shows the list once
};
} // namespace VXGameplay
