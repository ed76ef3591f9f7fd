/*
 * Mirrors the shared leaderboard into cells that already exist, instead of creating them. Each
 * RankingChanged event runs UpdateScore, which fills the fixed cells by list index, then decides
 * whether the extra cell is needed for a local player ranked further down.
 */
#include "RealTimeRankingWidget.h"

#include "Ranking.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void RealTimeRankingWidget::Awake()
{
    Listen(Ranking::RankingChanged.Connect(platform::Bind(this, &RealTimeRankingWidget::UpdateScore)));
    // The event comes only with a re-sort, so the cells are filled once here to avoid waiting for
    // it.
    UpdateScore();
}

void RealTimeRankingWidget::UpdateScore()
{
    const auto& entries = Ranking::RankedPlayers();
    bool localPlayerShown = false;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        RankingCell* cell = m_elements[i].Get();
        if (!cell)
            continue;
        const RankedPlayer* player = i < entries.size() ? entries[i].Get() : nullptr;
        // A cell past the end of the list, or one whose entry has expired, is hidden; it is shown
        // again once its index holds a player.
        cell->GetNode().SetActive(player != nullptr);
        if (!player)
            continue;
        cell->Init(*player, static_cast<int>(i));
        localPlayerShown = localPlayerShown || player->IsLocalPlayer();
    }

    RankingCell* extra = m_extraElement.Get();
    if (!extra)
        return;
    if (localPlayerShown)
    {
        extra->GetNode().SetActive(false);
        return;
    }
    const RankedPlayer* localPlayer = nullptr;
    size_t localIndex = 0;
    // The search starts behind the fixed cells: with five of them, a local player at index 7 is
    // found here and shown as rank 8.
    for (size_t i = m_elements.size(); i < entries.size(); ++i)
    {
        const RankedPlayer* player = entries[i].Get();
        if (player && player->IsLocalPlayer())
        {
            localPlayer = player;
            localIndex = i;
        }
    }
    // Without a local player below the fixed cells there is nothing true to show: the cell stays hidden
    // rather than showing an empty or stale entry.
    extra->GetNode().SetActive(localPlayer != nullptr);
    if (localPlayer)
        extra->Init(*localPlayer, static_cast<int>(localIndex));
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::RealTimeRankingWidget, FIELD(m_elements), FIELD(m_extraElement),
                   method("UpdateScore", &Self::UpdateScore))
