/*
 * Checks that a camera's viewport is fitted with bars to a fixed aspect, worked out from the
 * screen size. Each case has its own engine: the size is set, the component joins the camera, one
 * tick computes the rectangle, and a tick after a resize must leave it alone.
 */
#include "kit/motion/CameraAutoFit.h"

#include "MotionTestSupport.h"

#include "platform/input/Input.h"
#include "platform/scene/Camera.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CameraAutoFit, BarsGoWhereTheScreenIsLongerThanTheTargetAspect)
{
    struct Case
    {
        int width;
        int height;
        Camera::ViewportRect rect;
    };
    // Both rectangles are centred and imply the same target of about 0.561: 0.5625 × 0.99728 and
    // 0.4615 / 0.8227.
    const std::vector<Case> cases{
        // 0.5625 is a touch wider than the target: thin bars left and right.
        {1080, 1920, {0.00136f, 0.0f, 0.99728f, 1.0f}},
        // 0.4615 is narrower: bars above and below.
        {1080, 2340, {0.0f, 0.0886f, 1.0f, 0.8227f}},
    };
    // The screen size is static and outlives each engine, so it is put back for later tests.
    const int oldWidth = Screen::width;
    const int oldHeight = Screen::height;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine engine;
        Screen::width = c.width;
        Screen::height = c.height;
        Node* node = Node::Create("Main Camera");
        auto& camera = node->AddComponent<Camera>();
        node->AddComponent<VXGameplay::CameraAutoFit>();
        engine.Tick(0.25f);
        EXPECT_NEAR(camera.m_rect.x, c.rect.x, 1e-4f);
        EXPECT_NEAR(camera.m_rect.y, c.rect.y, 1e-4f);
        EXPECT_NEAR(camera.m_rect.width, c.rect.width, 1e-4f);
        EXPECT_NEAR(camera.m_rect.height, c.rect.height, 1e-4f);
        // Computed once: a later change of resolution is not followed.
        Screen::width = 500;
        engine.Tick(0.25f);
        EXPECT_NEAR(camera.m_rect.width, c.rect.width, 1e-4f);
    }
    Screen::width = oldWidth;
    Screen::height = oldHeight;
}
