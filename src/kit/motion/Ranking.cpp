/*
 * Keeps the leaderboard in order lazily. Registering and point changes only raise a flag on the
 * scene's Ranking instance, and LateUpdate turns a raised flag into one sort and one event. The
 * list itself is static and holds weak references, so entries can expire before the next sort
 * drops them.
 */
#include "Ranking.h"

#include "platform/app/Culture.h"
#include "platform/data/ComponentRegistry.h"

#include <algorithm>

namespace VXGameplay
{
void Ranking::RegisterElement(RankedPlayer* rankedElement)
{
    if (!rankedElement)
        return;
    for (const auto& entry : s_ranking)
        if (entry.Get() == rankedElement)
            return;
    s_ranking.emplace_back(rankedElement);
    ScoreChanged();
}

void Ranking::DeregisterElement(RankedPlayer* rankedElement)
{
    auto it =
        std::find_if(s_ranking.begin(), s_ranking.end(), [rankedElement](const platform::Weak<RankedPlayer>& entry) {
            return entry.Get() == rankedElement;
        });
    if (it != s_ranking.end())
        s_ranking.erase(it);
}

void Ranking::Clear()
{
    s_ranking.clear();
}

void Ranking::ScoreChanged()
{
    // With no instance the mark is dropped, and the list keeps its present order until a later
    // mark.
    if (Ranking* ranking = Instance())
        ranking->m_scoreChanged = true;
}

void Ranking::SendRankingChangedEvent()
{
    RankingChanged.Raise();
}

const std::vector<platform::Weak<RankedPlayer>>& Ranking::RankedPlayers()
{
    return s_ranking;
}

int Ranking::Compare(const RankedPlayer& x, const RankedPlayer& y)
{
    if (x.Points() != y.Points())
        return y.Points() < x.Points() ? -1 : 1;
    if (&x == &y)
        return 0;
    // Two local players fall through to their names, so the order stays consistent.
    if (x.IsLocalPlayer() != y.IsLocalPlayer())
        return x.IsLocalPlayer() ? -1 : 1;
    // The swapped arguments give the descending order: at equal points "Zoe" ranks above "Adam".
    return platform::Culture::Compare(y.Name(), x.Name());
}

void Ranking::Sort()
{
    // Expired entries must go first, because the comparison below dereferences both sides without
    // a check.
    std::erase_if(s_ranking, [](const platform::Weak<RankedPlayer>& entry) { return !entry; });
    std::sort(s_ranking.begin(), s_ranking.end(),
              [](const platform::Weak<RankedPlayer>& x, const platform::Weak<RankedPlayer>& y) {
                  return Compare(*x, *y) < 0;
              });
}

void Ranking::LateUpdate()
{
    if (!m_scoreChanged)
        return;
    Sort();
    // Cleared before the event, so a listener that changes points marks the next frame's re-sort.
    m_scoreChanged = false;
    SendRankingChangedEvent();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::Ranking)
