#include "platform/render/Letterbox.h"

#include "platform/render/ViewTransform.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

TEST(Letterbox, KeepsThePortraitAspectWithCentredBars)
{
    struct Case
    {
        int width, height;
        PixelRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // the default window: no bars
        {1080, 1920, {0, 0, 1080, 1920}}, // the same aspect, larger
        {1000, 960, {230, 0, 540, 960}},  // wider: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // taller: bars above and below
        {541, 960, {0, 0, 540, 960}},     // a spare column becomes a bar
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(Letterbox::FitAspect(c.width, c.height), c.expected);
    }
    EXPECT_EQ(Letterbox::FitAspect(0, 960), (PixelRect{0, 0, 0, 0}));
}

TEST(Letterbox, CameraViewportBecomesPixelsFromTheTopLeft)
{
    // A camera fitted with bars above and below (the normalised rect counts from the bottom).
    Camera::ViewportRect fitted{0.0f, 0.1f, 1.0f, 0.8f};
    EXPECT_EQ(Letterbox::ViewportPixels(fitted, 500, 1000), (PixelRect{0, 100, 500, 800}));
    Camera::ViewportRect lowerHalf{0.0f, 0.0f, 1.0f, 0.5f};
    EXPECT_EQ(Letterbox::ViewportPixels(lowerHalf, 500, 1000), (PixelRect{0, 500, 500, 500}));
    // Rectangles beyond the screen are cut to it.
    Camera::ViewportRect overhanging{-0.5f, 0.0f, 1.0f, 2.0f};
    EXPECT_EQ(Letterbox::ViewportPixels(overhanging, 500, 1000), (PixelRect{0, 0, 250, 1000}));
}

TEST(ViewTransform, MapsWorldToPixelsWithYUpAndBack)
{
    ViewTransform view = ViewTransform::Orthographic({1.0f, 2.0f}, 5.0f, {10, 20, 540, 960});
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 96.0f);
    Vector2 centre = view.ToPixels(Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(centre.x, 10 + 270);
    EXPECT_FLOAT_EQ(centre.y, 20 + 480);
    Vector2 above = view.ToPixels(Vector2(1.0f, 3.0f));
    EXPECT_FLOAT_EQ(above.y, 20 + 480 - 96);
    Vector3 back = view.ToWorld({10 + 270 + 48, 20 + 480 + 96});
    EXPECT_NEAR(back.x, 1.5f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
}
} // namespace
