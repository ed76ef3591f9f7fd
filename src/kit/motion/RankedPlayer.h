#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace VXGameplay
{
// One participant of the in-scene leaderboard: the local player or a computer rival.
class RankedPlayer final : public platform::Component
{
  public:
    int m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;

    // Sets name and flag, points to 0; no re-sort.
    void Init(const std::string& name, bool isLocalPlayer);
    void ChangeName(const std::string& _name)
    {
        m_name = _name;
    }
    const std::string& GetName() const
    {
        return m_name;
    }
    const std::string& Name() const
    {
        return m_name;
    }
    int Points() const
    {
        return m_points;
    }
    bool IsLocalPlayer() const
    {
        return m_isLocalPlayer;
    }
    // Both mark a re-sort at the end of the frame.
    void AddPoints(int points);
    void SetPoints(int points);
    // Points to 0, without a re-sort.
    void Reset()
    {
        m_points = 0;
    }

  protected:
    void Awake() override;     // registers with the ranking
    void OnDestroy() override; // leaves it
};
} // namespace VXGameplay
