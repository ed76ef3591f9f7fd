/*
 * Checks which part of a rectangle an Image draws at a given fill amount, and that animation
 * curves reach the colours of UI graphics. The fill tests need no engine: they set up an Image on
 * its own, ask for its FillPolygon and measure the returned points with Area. The colour test runs
 * an animator for two frames and reads the fields it wrote.
 */
#include "platform/ui/Image.h"

#include "platform/animation/AnimatorTestSupport.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{
// Signed area of a polygon: positive when counter-clockwise.
float Area(const std::vector<Vector2>& points)
{
    float twice = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector2& a = points[i];
        // The modulo joins the last point back to the first. With no points the loop does not run
        // and the area is 0.
        const Vector2& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}
} // namespace

TEST(ImageFill, FilledShapesCoverTheirShareInTheRightPlace)
{
    const UIRect square{-50, -50, 100, 100};
    struct Case
    {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside;  // a point the fill covers
        Vector2 outside; // and one it leaves out
    };
    using M = Image::FillMethod;
    // What an origin number means depends on the method: 1 is the right for Horizontal but the top
    // for Vertical. In the first case a quarter of the width runs from x -50 to -25, so -40 is
    // covered and -20 is not.
    const Case cases[] = {
        {"bar from the left", M::Horizontal, 0, true, 0.25f, {-40, 0}, {-20, 0}},
        {"bar from the right", M::Horizontal, 1, true, 0.25f, {40, 0}, {20, 0}},
        {"bar from the top", M::Vertical, 1, true, 0.5f, {0, 10}, {0, -10}},
        {"clock from the bottom, clockwise", M::Radial360, 0, true, 0.25f, {-20, -30}, {20, -30}},
        {"clock from the bottom, anticlockwise", M::Radial360, 0, false, 0.25f, {20, -30}, {-20, -30}},
        {"clock from the top, three quarters", M::Radial360, 2, true, 0.75f, {30, 20}, {-30, 20}},
        {"half disc on the bottom edge", M::Radial180, 0, true, 0.5f, {-20, 10}, {20, 10}},
        {"quarter from the bottom-left corner", M::Radial90, 0, true, 0.5f, {-40, 20}, {20, -40}},
        {"quarter from the top-right corner", M::Radial90, 2, false, 0.5f, {-20, 40}, {40, -20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image;
        image.m_type = Image::Type::Filled;
        image.m_fillMethod = c.method;
        image.m_fillOrigin = c.origin;
        image.m_fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const auto polygon = image.FillPolygon(square);
        // Area is signed, so this also requires anticlockwise points. Radial shares match the area
        // only at certain amounts: a 36 degree sweep from the centre covers about 908 of the
        // square, not 1000, so choose new cases with care.
        EXPECT_NEAR(Area(polygon), 10000.0f * c.amount, 1e-1f);
        // Triangles of the fan (or the quad) tell whether a point is covered.
        auto covered = [&](Vector2 p) {
            // The fan starts at point 0. The three-quarter shape is not convex, so this works only
            // if that point sees the whole shape, as the centre does. Fewer than three points
            // cover nothing.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
            {
                const Vector2 a = polygon[0], b = polygon[i], d = polygon[i + 1];
                // Positive when w lies to the left of the line from u to v, and 0 on it. A point
                // on an edge therefore counts as covered.
                auto side = [](Vector2 u, Vector2 v, Vector2 w) {
                    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
                };
                if (side(a, b, p) >= 0 && side(b, d, p) >= 0 && side(d, a, p) >= 0)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(covered(c.inside));
        EXPECT_FALSE(covered(c.outside));
    }
}

TEST(ImageFill, FullEmptyAndUnfilledImages)
{
    const UIRect rect{0, 0, 200, 50};
    Image image;
    EXPECT_NEAR(Area(image.FillPolygon(rect)), 10000.0f, 1e-3f) << "a simple image shows whole";
    image.m_type = Image::Type::Filled;
    image.SetFillAmount(0.0f);
    EXPECT_TRUE(image.FillPolygon(rect).empty());
    // The setter clamps to the range 0 to 1, so 3 is stored as 1.
    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_NEAR(Area(image.FillPolygon(rect)), 10000.0f, 1e-2f) << "a full clock closes on itself";
    // Writing the field goes round the setter's clamp, so FillPolygon has to cope with a negative
    // amount itself.
    image.m_fillAmount = -1.0f; // as a data file or an animation may set it
    EXPECT_TRUE(image.FillPolygon(rect).empty());
}

TEST(ImageColor, AnimatorColourCurvesDriveUIGraphics)
{
    using namespace testing_support;
    Engine engine;
    Node* panel = Node::Create("Panel");
    Image& backdrop = panel->AddComponent<Image>();
    backdrop.m_color = {0, 0, 0, 0};
    Node* label = Node::Create("Label", panel);
    label->AddComponent<Text>().m_color = {1, 1, 1, 1};
    AddAnimator(*panel, Controller({State("FadeIn", 1.0f,
                                          {Curve("", AnimatedProperty::COLOR_A, Line(0.0f, 0.6f)),
                                           Curve("Label", AnimatedProperty::COLOR_G, Line(1.0f, 0.0f))})}));
    // Both curves are halfway after these frames: 0 to 0.6 gives 0.3, and 1 to 0 gives 0.5.
    RunFrames(engine, 2);
    EXPECT_NEAR(backdrop.m_color.a, 0.3f, 1e-5f);
    EXPECT_NEAR(label->GetComponent<Text>()->m_color.g, 0.5f, 1e-5f);
    EXPECT_EQ(backdrop.m_color.r, 0.0f) << "only the animated channel changes";
}
