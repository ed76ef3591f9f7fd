/*
 * Builds a leaderboard view once at start-up by instantiating a cell template under the layout for
 * each live entry and handing it the player and list index. The order is the one the list has at
 * that moment.
 */
#include "RankingWidget.h"

#include "Ranking.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void RankingWidget::Start()
{
    platform::VerticalLayoutGroup* layout = m_layout.Get();
    if (!layout || !m_cellModel.IsSet())
    {
        platform::Log::Error("RankingWidget on \"" + GetNode().Path() + "\" needs m_cellModel and m_layout");
        return;
    }
    // A copy of the list: a cell's own start-up may register players while the cells are made.
    const std::vector<platform::Weak<RankedPlayer>> entries = Ranking::RankedPlayers();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const RankedPlayer* player = entries[i].Get();
        // An expired entry gets no cell but still uses up its index, so later cells keep their
        // list position as rank.
        if (!player)
            continue;
        platform::Node* copy = m_cellModel.Instantiate(&layout->GetNode());
        RankingCell* cell = copy ? copy->GetComponent<RankingCell>() : nullptr;
        if (!cell)
        {
            platform::Log::Error("RankingWidget: template \"" + m_cellModel.path + "\" has no RankingCell");
            if (copy)
                platform::Destroy(copy);
            // Every entry uses the same template, so the remaining ones would fail alike.
            return;
        }
        cell->Init(*player, static_cast<int>(i));
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::RankingWidget, FIELD(m_cellModel), FIELD(m_layout))
