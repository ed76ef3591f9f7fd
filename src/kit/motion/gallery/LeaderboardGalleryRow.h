#pragma once

#include "kit/motion/RankedPlayer.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace VXGameplay
{
// Kit gallery: a local player and named computer rivals who score at random intervals, for a live leaderboard.
class LeaderboardGalleryRow final : public platform::Component
{
  public:
    int m_rivalCount = 5;
    std::string m_localName = "You";
    float m_interval = 0.8f; // seconds between rounds of points
    int m_maxPoints = 20;    // the most one round gives a participant

  protected:
    void Awake() override;    // makes the participants, rivals named from the restricted list
    void OnEnable() override; // scoring runs while shown

  private:
    platform::Routine ScoreForever();

    std::vector<platform::Weak<RankedPlayer>> m_players;
};
} // namespace VXGameplay
