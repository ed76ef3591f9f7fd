/*
 * Builds the level map once, when the screen is created, from the level list, the stored level
 * counter and the star records. A cell's press comes back through PlayLevel, which swaps in the
 * start screen and has the game manager build the level. Since the grid is not rebuilt afterwards,
 * it shows progress as it was at creation.
 */
#include "LevelSelectScreen.h"

#include "Chunks.h"
#include "GameManager.h"
#include "GameProgressManager.h"
#include "GameScreenManager.h"
#include "LevelCell.h"
#include "LevelRecords.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <algorithm>

using ScreenID = GameScreenManager::ScreenID;

// With 20 levels, a counter of 25 gives 19. The inner max keeps the upper limit at 0 for an empty
// list, because std::clamp needs its limits in order.
int LevelSelectScreen::FurthestLevel()
{
    const int levels = static_cast<int>(VXGameplay::Chunks::SimpleLevels.size());
    // Past the end of the list every level is open and the last is the one to mark.
    return std::clamp(GameProgressManager::CurrentLevel(), 0, std::max(0, levels - 1));
}

void LevelSelectScreen::Awake()
{
    BuildGrid();
}

void LevelSelectScreen::BuildGrid()
{
    platform::RectTransform* content = m_content.Get();
    if (!content || !m_cellTemplate.IsSet())
        return;
    const int levels = static_cast<int>(VXGameplay::Chunks::SimpleLevels.size());
    // At least one column, as the row count and the cell positions divide by it.
    const int columns = std::max(1, m_columns);
    // Rounds up so a part-filled row counts: 10 levels in 4 columns make 3 rows. With the default
    // sizes the content is then 80 + 3 * 240 - 40 = 760 high.
    const int rows = (levels + columns - 1) / columns;
    const int furthest = FurthestLevel();
    // Tested on the raw counter, since FurthestLevel's clamped value cannot tell "up to the last
    // level" from "past it". When all are open, no cell gets the marker.
    const bool allOpen = GameProgressManager::CurrentLevel() >= levels;
    const float rowHeight = m_cellSize.y + m_spacing.y;
    content->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical,
                                       2.0f * m_padding + rows * rowHeight - m_spacing.y);
    const float gridWidth = columns * (m_cellSize.x + m_spacing.x) - m_spacing.x;
    for (int i = 0; i < levels; ++i)
    {
        platform::Node* node = m_cellTemplate.Instantiate(&content->GetNode());
        LevelCell* cell = node ? node->GetComponent<LevelCell>() : nullptr;
        platform::RectTransform* rect = node ? node->GetComponent<platform::RectTransform>() : nullptr;
        // A skipped cell leaves its place empty and makes m_cells shorter than the list, so take a
        // level's number from the cell's Index(), not from its position in m_cells.
        if (!cell || !rect)
            continue;
        // Cells hang from the content's top edge, left to right, row by row.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->m_pivot = {0.5f, 0.5f};
        rect->SetSizeDelta(m_cellSize);
        const int column = i % columns, row = i / columns;
        // Positions are cell centres measured from the top middle. By default the grid is 920
        // wide, so column 0 is at x = -360 and column 3 at 360; row 0 is at y = -140 and row 1 at
        // -380.
        rect->SetAnchoredPosition({-gridWidth * 0.5f + m_cellSize.x * 0.5f + column * (m_cellSize.x + m_spacing.x),
                                   -(m_padding + m_cellSize.y * 0.5f + row * rowHeight)});
        cell->Show(i, allOpen || i <= furthest, !allOpen && i == furthest, LevelRecords::HasStar(i));
        m_cells.emplace_back(cell);
    }
    // The marked level's row is in view.
    if (platform::ScrollRect* scroll = m_scroll.Get())
        scroll->ScrollTo(m_padding + (furthest / columns) * rowHeight - rowHeight);
}

void LevelSelectScreen::PlayLevel(int index)
{
    // A press that was part of a drag scrolls the map and must not start a level.
    if (platform::ScrollRect* scroll = m_scroll.Get(); scroll && scroll->Dragged())
        return;
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
    if (GameManager* manager = GameManager::Instance())
        manager->PlayLevel(index);
}

void LevelSelectScreen::Close()
{
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
}

PLATFORM_COMPONENT(LevelSelectScreen, inherits<VXUserInterface::Screen>(), FIELD(m_scroll), FIELD(m_content),
                   FIELD(m_cellTemplate), FIELD(m_columns), FIELD(m_cellSize), FIELD(m_spacing), FIELD(m_padding),
                   method("PlayLevel", &LevelSelectScreen::PlayLevel), method("Close", &LevelSelectScreen::Close));
