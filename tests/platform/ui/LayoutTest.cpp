/*
 * Checks where layout groups place their children, and that SafeArea fits an element to the usable
 * part of the screen. The column tests call Build for a canvas, a group and three children, change
 * some group settings, and then let ExpectSlots run the layout and compare places measured from
 * the group's top-left corner. Sizes there are canvas units, while the safe area test works in
 * screen pixels and needs a Tick for each change to take effect.
 */
#include "UITestScene.h"

#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <vector>

using namespace platform;
using ui_test::UIScene;

namespace
{
// A child's place from the group's top-left corner: x to the right, top downwards.
struct Slot
{
    float x, top, width, height;
};

Slot SlotOf(RectTransform& child, RectTransform& group)
{
    const UIRect g = group.CanvasRect();
    const UIRect c = child.CanvasRect();
    // Rectangles have y pointing up from their bottom edge, so the distance from the top is one
    // top edge minus the other. A group reaching up to 500 and a child reaching up to 460 give 40.
    return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
}
} // namespace

class LayoutGroups : public UIScene
{
  protected:
    // Adds to m_children without clearing it, so a second call in one test must clear the list
    // first.
    void Build(float groupHeight)
    {
        Canvas& canvas = MakeCanvas();
        m_canvas = &canvas;
        m_group = &MakeBox(canvas.GetNode(), "List", {0, 0}, {600, groupHeight});
        m_layout = &m_group->GetNode().AddComponent<VerticalLayoutGroup>();
        // The order is left, right, top, bottom. A 600 x 1000 group thus has 550 x 950 inside,
        // starting 20 from the left and 40 from the top.
        m_layout->m_padding = {20, 30, 40, 10};
        m_layout->m_spacing = 15;
        const float heights[] = {100, 200, 50};
        for (int i = 0; i < 3; ++i)
        {
            // The box's own 120 x 80 differs from the hints on purpose of the checks: the
            // resulting size tells which of the two the group used.
            RectTransform& child = MakeBox(m_group->GetNode(), "Item" + std::to_string(i), {0, 0}, {120, 80});
            auto& hints = child.GetNode().AddComponent<LayoutElement>();
            hints.m_preferredWidth = 300;
            hints.m_preferredHeight = heights[i];
            hints.m_minHeight = 50;
            m_children.push_back(&child);
        }
    }

    void ExpectSlots(const std::vector<Slot>& expected)
    {
        m_canvas->UpdateLayout();
        ASSERT_EQ(expected.size(), m_children.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE("child " + std::to_string(i));
            const Slot s = SlotOf(*m_children[i], *m_group);
            EXPECT_NEAR(s.x, expected[i].x, 1e-3f);
            EXPECT_NEAR(s.top, expected[i].top, 1e-3f);
            EXPECT_NEAR(s.width, expected[i].width, 1e-3f);
            EXPECT_NEAR(s.height, expected[i].height, 1e-3f);
        }
    }

    // These pointers are borrowed from nodes under the canvas and dangle once its node is
    // destroyed.
    Canvas* m_canvas = nullptr;
    RectTransform* m_group = nullptr;
    VerticalLayoutGroup* m_layout = nullptr;
    std::vector<RectTransform*> m_children;
};

TEST_F(LayoutGroups, StacksChildrenAtTheirPreferredSizes)
{
    Build(1000);
    m_layout->m_childForceExpandWidth = false;
    m_layout->m_childForceExpandHeight = false;
    // Each top is the one before plus that child's height and the spacing: 40, then 40 + 100 + 15
    // = 155, then 155 + 200 + 15 = 370.
    ExpectSlots({{20, 40, 300, 100}, {20, 155, 300, 200}, {20, 370, 300, 50}});

    m_layout->m_childAlignment = TextAnchor::MiddleCenter; // 570 spare units, 250 across
    // Half of the spare room goes in front: 40 + 285 = 325 from the top and 20 + 125 = 145 from
    // the left.
    ExpectSlots({{145, 325, 300, 100}, {145, 440, 300, 200}, {145, 655, 300, 50}});

    m_layout->m_reverseArrangement = true;
    m_layout->m_childAlignment = TextAnchor::LowerRight;
    // Reversed, the last child comes first: 40 + 570 = 610, then 675 and 890. The first child ends
    // at 990, just above the bottom padding of 10.
    ExpectSlots({{270, 890, 300, 100}, {270, 675, 300, 200}, {270, 610, 300, 50}});
}

TEST_F(LayoutGroups, ForceExpandSharesTheSpareRoomAndSqueezingShrinksTowardsMinimums)
{
    Build(1000);
    // Build leaves force expand at its default, which is on here. The 570 spare units give each
    // child 190 more, so 100 becomes 290, and the width fills all 550.
    ExpectSlots({{20, 40, 550, 290}, {20, 345, 550, 390}, {20, 750, 550, 240}});

    // The old canvas has to go along with its pointers, otherwise ExpectSlots would count six
    // children and measure the old ones.
    DestroyImmediate(&m_canvas->GetNode());
    m_children.clear();
    Build(300); // 250 units inside for 380 preferred and 180 minimum: 35% of the way from minimum
    // (250 - 180) / (380 - 180) = 0.35, so the heights are 50 + 0.35 * 50 = 67.5 and 50 + 0.35 *
    // 150 = 102.5. The last child prefers its minimum of 50 and stays there.
    ExpectSlots({{20, 40, 550, 67.5f}, {20, 122.5f, 550, 102.5f}, {20, 240, 550, 50}});
}

TEST_F(LayoutGroups, WithoutSizeControlChildrenKeepTheirSizeInsideTheirSlots)
{
    Build(1000);
    // Without size control the hints do not count. Each slot starts from the box's own 80, and 950
    // - 30 - 3 * 80 leaves the 680 to share.
    m_layout->m_childControlWidth = false;
    m_layout->m_childControlHeight = false;
    m_layout->m_childAlignment = TextAnchor::UpperCenter;
    // Slots of 80 plus a third of the 680 spare; each 120 x 80 child sits at the top of its slot, centred across.
    const float slot = 80.0f + 680.0f / 3.0f;
    ExpectSlots({{235, 40, 120, 80}, {235, 40 + slot + 15, 120, 80}, {235, 40 + 2 * (slot + 15), 120, 80}});
}

TEST_F(LayoutGroups, SkipsHiddenAndIgnoredChildrenAndSizesTextToItsLines)
{
    Build(1000);
    m_layout->m_childForceExpandHeight = false;
    m_children[0]->GetNode().SetActive(false);
    m_children[1]->GetComponent<LayoutElement>()->m_ignoreLayout = true;
    RectTransform& label = MakeBox(m_group->GetNode(), "Label", {0, 0}, {10, 10});
    Text& text = label.GetNode().AddComponent<Text>();
    text.m_text = "Collect every coin before the water reaches the door";
    text.m_fontSize = 60;
    // 550 is the group's inside width. Wrapping depends on the width, so the height must be asked
    // for at the width the label will get.
    const float textHeight = text.PreferredHeight(550);
    EXPECT_GT(textHeight, TextMetrics::LineHeight(60) * 1.5f) << "wraps to more than one line";

    m_canvas->UpdateLayout();
    const Slot c = SlotOf(*m_children[2], *m_group);
    const Slot t = SlotOf(label, *m_group);
    // Skipped children take neither room nor spacing, so the third child moves up to the top
    // padding.
    EXPECT_NEAR(c.top, 40, 1e-3f);
    EXPECT_NEAR(c.height, 50, 1e-3f);
    EXPECT_NEAR(t.top, 40 + 50 + 15, 1e-3f);
    EXPECT_NEAR(t.height, textHeight, 1e-3f);
    EXPECT_NEAR(t.width, 550, 1e-3f);
    EXPECT_EQ(m_children[1]->m_sizeDelta, Vector2(120, 80)) << "an ignored child is left alone";
}

TEST_F(LayoutGroups, LayoutGroupWinsOverAMovedChild)
{
    Build(1000);
    m_canvas->UpdateLayout();
    const Vector3 placed = m_children[0]->GetNode().LocalPosition();
    m_children[0]->GetNode().SetLocalPosition(placed + Vector3(50, 50, 0));
    // ExpectSlots runs the layout again, which must undo the move made by hand.
    ExpectSlots({{20, 40, 550, 290}, {20, 345, 550, 390}, {20, 750, 550, 240}});
    EXPECT_EQ(m_children[0]->GetNode().LocalPosition(), placed);
}

// A bar of buttons: a row aligned to the right, where a button added in data takes its place without coordinates.
TEST_F(LayoutGroups, ARowLinesItsChildrenUpAcrossAndCentresThemInItsHeight)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeBox(canvas.GetNode(), "Bar", {0, 0}, {1000, 160});
    auto& row = bar.GetNode().AddComponent<HorizontalLayoutGroup>();
    row.m_padding = {30, 40, 10, 10};
    row.m_spacing = 20;
    row.m_childAlignment = TextAnchor::MiddleRight;
    row.m_childControlWidth = false;
    row.m_childControlHeight = false;
    row.m_childForceExpandWidth = false;
    row.m_childForceExpandHeight = false;
    std::vector<RectTransform*> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.push_back(&MakeBox(bar.GetNode(), "Button" + std::to_string(i), {0, 0}, {100.0f + 20 * i, 120}));
    // Leaves the buttons 100 and 140 wide, with a single gap between them.
    buttons[1]->GetNode().SetActive(false);
    canvas.UpdateLayout();
    // 100 + 20 + 140 wide together, flush with the right padding; 120 high in the 140 inside, centred.
    const Slot first = SlotOf(*buttons[0], bar), last = SlotOf(*buttons[2], bar);
    EXPECT_NEAR(first.x, 1000 - 40 - 140 - 20 - 100, 1e-3f);
    EXPECT_NEAR(last.x, 1000 - 40 - 140, 1e-3f);
    EXPECT_NEAR(first.top, 20, 1e-3f);
    EXPECT_NEAR(last.width, 140, 1e-3f);

    // Sized from hints and expanded, the row shares its width out like a column shares its height.
    row.m_childControlWidth = row.m_childForceExpandWidth = true;
    buttons[1]->GetNode().SetActive(true);
    for (RectTransform* button : buttons)
        button->GetNode().AddComponent<LayoutElement>().m_preferredWidth = 200;
    canvas.UpdateLayout();
    // 930 is the width inside the padding, 40 the two gaps and 600 the three preferred widths. The
    // 290 left over adds about 96.67 to each button.
    const float share = 200.0f + (930.0f - 40.0f - 600.0f) / 3.0f;
    EXPECT_NEAR(SlotOf(*buttons[1], bar).x, 30 + share + 20, 1e-3f);
    EXPECT_NEAR(SlotOf(*buttons[1], bar).width, share, 1e-3f);
    // Axis 0 is the width and 1 the height. The preferred size ignores the bar's real size: along
    // the row it adds up padding, children and gaps, and across it takes padding plus the 120 of
    // the buttons.
    EXPECT_NEAR(row.PreferredSizeAlong(0), 30 + 40 + 600 + 40, 1e-3f);
    EXPECT_NEAR(row.PreferredSizeAlong(1), 10 + 10 + 120, 1e-3f);
}

class SafeAreaFit : public UIScene
{
};

TEST_F(SafeAreaFit, CoversTheSafePartOfTheScreenAndFollowsItsChanges)
{
    Canvas& canvas = MakeCanvas();
    Node* offset = Node::Create("Offset", &canvas.GetNode());
    offset->SetLocalPosition({100, -50, 0}); // the fit holds wherever the parent sits
    RectTransform& area = MakeBox(*offset, "Safe", {0, 0}, {10, 10});
    SafeArea& safe = area.GetNode().AddComponent<SafeArea>();

    Screen::SetSafeArea({30, 60, 480, 840});
    m_engine.Tick(ui_test::DT);
    // The parent's offset of 100 units is 50 pixels at this scale, so a fit that did not cancel it
    // would give an x of 80 instead of 30.
    const UIRect r = area.ScreenRect();
    EXPECT_NEAR(r.x, 30, 1e-3f);
    EXPECT_NEAR(r.y, 60, 1e-3f);
    EXPECT_NEAR(r.width, 480, 1e-3f);
    EXPECT_NEAR(r.height, 840, 1e-3f);

    // With x switched off only the vertical fit follows the new area.
    safe.m_conformX = false;
    Screen::SetSafeArea({0, 0, 540, 900});
    m_engine.Tick(ui_test::DT);
    const UIRect changed = area.ScreenRect();
    EXPECT_NEAR(changed.y, 0, 1e-3f);
    EXPECT_NEAR(changed.height, 900, 1e-3f);
    EXPECT_NEAR(changed.width, 540, 1e-3f) << "the canvas-sized parent's full width";
}
