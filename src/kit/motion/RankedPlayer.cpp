/*
 * Holds one participant's points and name and keeps the shared list in Ranking informed. Waking
 * adds the component to that list and destruction takes it out. The two point setters only mark a
 * re-sort, which Ranking's LateUpdate carries out.
 */
#include "RankedPlayer.h"

#include "Ranking.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void RankedPlayer::Awake()
{
    Ranking::RegisterElement(this);
}

void RankedPlayer::OnDestroy()
{
    Ranking::DeregisterElement(this);
}

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer)
{
    m_name = name;
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points)
{
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int points)
{
    m_points = points;
    Ranking::ScoreChanged();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::RankedPlayer, FIELD(m_points), FIELD(m_name), FIELD(m_isLocalPlayer),
                   method("AddPoints", &Self::AddPoints), method("SetPoints", &Self::SetPoints),
                   method("Reset", &Self::Reset))
