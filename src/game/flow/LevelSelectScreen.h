#pragma once

#include "Screen.h"

#include "platform/data/TemplateRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <vector>

class LevelCell;

// The level map: a scrolling grid with a cell for every level of the list. Levels up to the furthest one reached
// are open and the furthest is marked; the rest are locked. Picking an open level plays it; the stored level
// counter stays at the furthest level reached.
class LevelSelectScreen final : public VXUserInterface::Screen
{
  public:
    platform::Weak<platform::ScrollRect> m_scroll;
    platform::Weak<platform::RectTransform> m_content; // the grid's parent, the scroll view's content
    platform::TemplateRef m_cellTemplate;
    int m_columns = 4;
    platform::Vector2 m_cellSize{200.0f, 200.0f};
    platform::Vector2 m_spacing{40.0f, 40.0f};
    float m_padding = 40.0f; // above the first row and below the last

    // Builds the chosen level behind the start screen, which replaces this one.
    void PlayLevel(int index);
    // Target of the back button: the start screen again, over the level it showed.
    void Close();

    // The level the map marks: the furthest reached, as an index into the list.
    static int FurthestLevel();
    const std::vector<platform::Weak<LevelCell>>& Cells() const
    {
        return m_cells;
    }

  protected:
    void Awake() override;

  private:
    void BuildGrid();

    std::vector<platform::Weak<LevelCell>> m_cells;
};
