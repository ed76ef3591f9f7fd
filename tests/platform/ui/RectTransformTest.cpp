/*
 * Checks how anchors, pivot, offset and size turn into rectangles, and how those decide which
 * touches hit. CanvasRect is in canvas units from the canvas centre, ScreenRect in pixels from the
 * bottom-left corner, and the scaler's factor links the two. With the 1080-wide reference and the
 * 540 x 960 screen that most numbers here rest on, one unit is half a pixel. The last test asks a
 * CanvasScaler for that factor directly, without a canvas.
 */
#include "UITestScene.h"

#include <cmath>

using namespace platform;
using ui_test::UIScene;

namespace
{
void ExpectRect(const UIRect& actual, const UIRect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
} // namespace

class RectTransformLayout : public UIScene
{
};

TEST_F(RectTransformLayout, HitTestingFollowsAnchorsThroughTheScaler)
{
    // A 200 x 100 button pinned 20 units from the right and 40 from the top of a 1080-wide reference layout.
    struct Case
    {
        int width, height;
        UIRect pixels;
    };
    // For 540 x 960 the factor is 0.5: the right edge is 540 - 10 = 530 and the top 960 - 20 =
    // 940. Taking off 100 x 50 gives the corner (430, 890).
    const Case cases[] = {
        {540, 960, {430, 890, 100, 50}},     // half the reference: everything halves
        {1080, 1920, {860, 1780, 200, 100}}, // the reference itself
        {1080, 2340, {860, 2200, 200, 100}}, // a taller phone: matched by width, the button follows the top
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SetScreen(c.width, c.height);
        int presses = 0;
        Canvas& canvas = MakeCanvas();
        // The arguments after the name are lower anchor, upper anchor, pivot, offset from the
        // anchor, and size. With the pivot at (1,1), the offset places the button's top-right
        // corner.
        RectTransform& rect = MakeRect(canvas.GetNode(), "Close", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100});
        Button& button = rect.GetNode().AddComponent<Button>();
        rect.GetNode().AddComponent<Image>();
        // The listener holds a reference to presses, which lives for one pass of the loop, so the
        // button must be gone before the pass ends.
        button.m_onClick.AddListener(Callback<>::Lambda([&] { ++presses; }));

        ExpectRect(rect.ScreenRect(), c.pixels);
        const Vector2 inside = c.pixels.Center();
        EXPECT_TRUE(rect.ContainsScreenPoint(inside));
        EXPECT_TRUE(rect.ContainsScreenPoint(c.pixels.Max())); // edges count
        EXPECT_FALSE(rect.ContainsScreenPoint(c.pixels.Min() - Vector2(1, 0)));
        EXPECT_FALSE(rect.ContainsScreenPoint(c.pixels.Max() + Vector2(0, 1)));

        Tap(c.pixels.Min() - Vector2(2, 2));
        EXPECT_EQ(presses, 0);
        Tap(inside);
        EXPECT_EQ(presses, 1);
        // Also keeps this button from catching the taps of the next case.
        DestroyImmediate(&canvas.GetNode());
    }
}

TEST_F(RectTransformLayout, StretchedAnchorsSizeFromTheParentAndFollowAResize)
{
    Canvas& canvas = MakeCanvas();
    // The bottom half of the canvas, inset 20 units left and right and 10 at top and bottom.
    RectTransform& panel = MakeRect(canvas.GetNode(), "Panel", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -20});
    RectTransform& child = MakeRect(panel.GetNode(), "Child", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50});

    // Between stretched anchors the size is added to the anchored span: 1080 - 40 = 1040 and 960 -
    // 20 = 940.
    EXPECT_EQ(panel.Size(), Vector2(1040, 940));
    ExpectRect(panel.CanvasRect(), {-520, -950, 1040, 940});
    // The panel's top-left corner is (-520, -10). The child's offset moves its own corner to
    // (-510, -20), and its height of 50 puts the bottom at -70.
    ExpectRect(child.CanvasRect(), {-510, -70, 100, 50});
    // Moved to the bottom-left origin and halved: (-510 + 540) / 2 = 15 and (-70 + 960) / 2 = 445.
    ExpectRect(child.ScreenRect(), {15, 445, 50, 25});

    SetScreen(1080, 2340); // taller: the panel grows, the child keeps its place under the panel's top
    // Half of 2340 is 1170, less the 20 of inset. The panel's top stays 10 below the canvas
    // centre, so the child's rectangle does not change.
    EXPECT_EQ(panel.Size(), Vector2(1040, 1150));
    ExpectRect(child.CanvasRect(), {-510, -70, 100, 50});
    EXPECT_EQ(child.AnchoredPosition(), Vector2(10, -10));
}

TEST_F(RectTransformLayout, NodePositionAndAnchoredPositionAreTwoViewsOfOnePlace)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetNode(), "Badge", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {50, 50});
    canvas.UpdateLayout();
    // The anchor is the canvas's bottom-left corner; the node sits at the pivot, from the canvas centre.
    EXPECT_EQ(Vector2(rect.GetNode().LocalPosition()), Vector2(-440, -760));

    rect.GetNode().SetLocalPosition({0, 0, 0}); // code or a tween moves the node
    // The canvas centre, seen from the anchor in the bottom-left corner, is half of 1080 x 1920
    // away.
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(540, 960));

    rect.SetAnchoredPosition({10, 20});
    EXPECT_EQ(Vector2(rect.GetNode().LocalPosition()), Vector2(-530, -940));

    // No setter runs here, so the change has to be noticed when the rectangle is read. The pivot
    // lands at (-540 + 30, -960 + 40) = (-510, -920), and the corner lies 25 further left and
    // down.
    rect.m_anchoredPosition = {30, 40}; // as an animation writes the field
    ExpectRect(rect.CanvasRect(), {-535, -945, 50, 50});
    EXPECT_EQ(Vector2(rect.GetNode().LocalPosition()), Vector2(-510, -920));
}

TEST_F(RectTransformLayout, ElementsPlacedByCodeBeforeTheirFirstLayoutKeepTheNodePosition)
{
    Canvas& canvas = MakeCanvas();
    Node* node = Node::Create("Coin", &canvas.GetNode());
    RectTransform& rect = node->AddComponent<RectTransform>();
    // Set before any layout has run. The layout must take this place over instead of putting the
    // node back at the element's initial offset.
    node->SetLocalPosition({120, -80, 0});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(120, -80));
    EXPECT_EQ(Vector2(node->LocalPosition()), Vector2(120, -80));
}

TEST_F(RectTransformLayout, WorldPositionsOfCanvasElementsArePixels)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& rect = MakeRect(canvas.GetNode(), "Icon", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {80, 80});
    canvas.UpdateLayout();
    const Vector3 world = rect.GetNode().Position();
    // The anchor is the bottom-right corner: (1080 - 100) / 2 = 490 and 100 / 2 = 50.
    EXPECT_NEAR(world.x, 490.0f, 1e-3f);
    EXPECT_NEAR(world.y, 50.0f, 1e-3f);
}

TEST_F(RectTransformLayout, NodeScaleAndRotationReshapeTheHitArea)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = MakeBox(canvas.GetNode(), "Bar", {0, 0}, {400, 100}); // 200 x 50 pixels at the centre
    const Vector2 centre(270, 480);

    EXPECT_TRUE(bar.ContainsScreenPoint(centre + Vector2(90, 0)));
    // The bar reaches 100 pixels to each side but only 25 up and down, so 40 above the centre
    // misses. The quarter turn below swaps the two reaches.
    EXPECT_FALSE(bar.ContainsScreenPoint(centre + Vector2(0, 40)));

    bar.GetNode().SetLocalEulerAngles({0, 0, 90}); // stands upright
    EXPECT_FALSE(bar.ContainsScreenPoint(centre + Vector2(90, 0)));
    EXPECT_TRUE(bar.ContainsScreenPoint(centre + Vector2(0, 90)));
    ExpectRect(bar.ScreenRect(), {245, 380, 50, 200});

    bar.GetNode().SetLocalEulerAngles({0, 0, 0});
    bar.GetNode().SetLocalScale({0.5f, 2.0f, 1.0f});
    // 200 * 0.5 and 50 * 2 both give 100 pixels, still centred on (270, 480).
    ExpectRect(bar.ScreenRect(), {220, 430, 100, 100});

    bar.GetNode().SetLocalScale({0, 0, 1}); // a pop-up before its intro: hit nowhere
    EXPECT_FALSE(bar.ContainsScreenPoint(centre));
    // A scale of zero cannot be inverted, so there is no local point to return, and the result is
    // empty instead of a made-up position.
    EXPECT_EQ(bar.ScreenPointToLocal(centre), std::nullopt);
}

TEST_F(RectTransformLayout, PlainNodesBetweenElementsActAsTheCanvasRoot)
{
    Canvas& canvas = MakeCanvas();
    Node* group = Node::Create("Group", &canvas.GetNode());
    group->SetLocalPosition({100, 0, 0});
    // The canvas's top-right corner (540, 960) moves to (640, 960) with the group. The pivot at
    // (1,1) hangs the square below and left of it.
    RectTransform& corner = MakeRect(*group, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // Anchored to the canvas-sized rectangle around the plain node, which is moved 100 units right.
    ExpectRect(corner.CanvasRect(), {540, 860, 100, 100});
}

TEST(CanvasScaler, ScaleFactorFollowsTheMatchMode)
{
    struct Case
    {
        const char* name;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float expected;
    };
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // The factors come from the screen divided by 1080 x 1920. Halfway between the ratios 1 and 4
    // is 2 in log space, where a plain average would give 2.5. Expand takes the smaller ratio and
    // Shrink the larger. A screen of size zero yields 1, not 0.
    const Case cases[] = {
        {"width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, {540, 1170}, 0.5f},
        {"height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1.0f, {540, 3840}, 2.0f},
        {"halfway in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, {1080, 7680}, 2.0f},
        {"expand", Mode::ScaleWithScreenSize, Match::Expand, 0.0f, {2160, 1920}, 1.0f},
        {"shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0.0f, {2160, 1920}, 2.0f},
        {"constant", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0.0f, {100, 100}, 1.5f},
        {"minimised window", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, {0, 0}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.m_uiScaleMode = c.mode;
        scaler.m_screenMatchMode = c.match;
        scaler.m_matchWidthOrHeight = c.matchWidthOrHeight;
        // Set for every case but expected only by the constant one, so a screen-size mode that
        // wrongly used it would fail.
        scaler.m_scaleFactor = 1.5f;
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.screen), c.expected);
    }
}
