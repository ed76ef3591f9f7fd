/*
 * Checks how points are turned into canvas coordinates measured from the canvas centre, starting
 * from viewport, world or screen space, and how a UI node is kept over a world object. A
 * ScreenFixture sets the global screen size, builds the canvas and main camera and runs one frame;
 * a test then calls the static conversions directly or lets the follower component use them
 * through engine ticks. The expected numbers come from two scales: the camera shows 10 world units
 * of height, and the canvas is 1080 x 1920 when the screen matches its reference.
 */
#include "MotionTestSupport.h"

#include "kit/motion/CanvasPositioningExtensions.h"
#include "kit/motion/UIFollowWorldSpaceObject.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace platform;
using VXGameplay::CanvasPositioningExtensions;
using VXGameplay::UIFollowWorldSpaceObject;

namespace
{
constexpr float TOLERANCE = 1e-3f;

// A screen of the given size with a root canvas for the 1080 x 1920 reference and an orthographic main camera
// at the origin showing 10 units of height.
struct ScreenFixture
{
    Engine engine;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;

    // The screen size is set before the canvas and camera exist, and one frame is run with it
    // before a test reads either of them.
    ScreenFixture(int width, int height)
    {
        Screen::width = width;
        Screen::height = height;
        Node* canvasNode = Node::Create("Canvas");
        canvas = &canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<CanvasScaler>();
        Node* cameraNode = Node::Create("Main Camera");
        cameraNode->tag = "MainCamera";
        cameraNode->SetPosition(Vector3(0, 0, -10));
        camera = &cameraNode->AddComponent<Camera>();
        camera->m_orthographicSize = 5.0f;
        engine.Tick(0.25f);
    }
    ~ScreenFixture()
    {
        // The screen size is static and outlives the fixture, so it is put back to 540 x 960 for
        // the tests that run later.
        Screen::width = 540;
        Screen::height = 960;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}
} // namespace

TEST(CanvasPositioningExtensions, ViewportAndWorldPointsMapFromTheCanvasCentre)
{
    ScreenFixture f(1080, 1920);
    struct Case
    {
        Vector3 viewport;
        Vector3 canvas;
    };
    // The expected point is (viewport - 0.5) times the canvas size: 0.75 gives 0.25 * 1080 = 270
    // and 0.25 gives -0.25 * 1920 = -480. The depth of 3 in the third case must not reach the
    // result.
    const std::vector<Case> cases{{Vector3(0.5f, 0.5f, 0), Vector3(0)},
                                  {Vector3(1, 1, 0), Vector3(540, 960, 0)},
                                  {Vector3(0, 0, 3), Vector3(-540, -960, 0)},
                                  {Vector3(0.75f, 0.25f, 0), Vector3(270, -480, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.viewport.x);
        ExpectNear(CanvasPositioningExtensions::ViewportToCanvasPosition(*f.canvas, c.viewport), c.canvas);
    }
    // The top edge of the view, 5 units up, is the top of the canvas.
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(*f.canvas, Vector3(0, 5, 0)), Vector3(0, 960, 0));
    // Half of the way down from the centre: -2.5 / 5 * 960 = -480. Here the camera is passed in,
    // while the call above leaves it out.
    ExpectNear(CanvasPositioningExtensions::WorldToCanvasPosition(*f.canvas, Vector3(0, -2.5f, 0), f.camera),
               Vector3(0, -480, 0));
}

TEST(CanvasPositioningExtensions, TheScreenCentreIsTheCanvasCentreWhateverItsSize)
{
    ScreenFixture f(1080, 2340);
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(*f.canvas, Vector3(540, 1170, 0)), Vector3(0));
    // This screen is taller than the 1080 x 1920 reference, so the canvas size is read back
    // instead of assumed; the screen's corner must land at half of it.
    const Vector2 size = f.canvas->Size();
    ExpectNear(CanvasPositioningExtensions::ScreenToCanvasPosition(*f.canvas, Vector3(1080, 2340, 0)),
               Vector3(size.x / 2, size.y / 2, 0));
}

TEST(CanvasPositioningExtensions, RandomVisiblePointsLieInTheViewAndRepeatWithTheSeed)
{
    ScreenFixture f(1080, 1920);
    // The view is 5 units high on either side of the centre, so half its width is 5 * 1080 / 1920
    // = 2.8125.
    const float halfWidth = 5.0f * 1080.0f / 1920.0f;
    Random::InitState(7);
    std::vector<Vector3> first;
    for (int i = 0; i < 50; ++i)
    {
        Vector3 p = CanvasPositioningExtensions::GetRandomVisableWorldPoint(2.0f);
        EXPECT_LE(std::abs(p.x), halfWidth + TOLERANCE);
        EXPECT_LE(std::abs(p.y), 5.0f + TOLERANCE);
        EXPECT_EQ(p.z, 2.0f);
        first.push_back(p);
    }
    // Seeding again restarts the sequence. The comparison is exact, so the points must be drawn in
    // the same order with the same number of random values.
    Random::InitState(7);
    for (const Vector3& p : first)
        EXPECT_EQ(CanvasPositioningExtensions::GetRandomVisableWorldPoint(2.0f), p);
}

TEST(UIFollowWorldSpaceObject, FollowsItsTargetOnTheRootCanvasWithItsOffset)
{
    for (bool follow : {true, false})
    {
        SCOPED_TRACE(follow ? "following" : "placed once");
        ScreenFixture f(1080, 1920);
        Node* target = Node::Create("Target");
        target->SetPosition(Vector3(0, 2.5f, 0));
        Node* label = Node::Create("Label", &f.canvas->GetNode());
        label->AddComponent<RectTransform>();
        // The node stays inactive while the follower is set up, so the target, offset and follow
        // flag are in place before it wakes. The placed-once case depends on this, since it gets
        // no second placement.
        label->SetActive(false);
        auto& follower = label->AddComponent<UIFollowWorldSpaceObject>();
        follower.SetTarget(target);
        follower.m_follow = follow;
        follower.m_offset = Vector2(10, 20);
        label->SetActive(true);
        f.engine.Tick(0.25f);
        EXPECT_EQ(follower.m_canvas.Get(), f.canvas);
        // 2.5 units up is 480 on the canvas, and the offset (10, 20) makes it (10, 500).
        ExpectNear(label->LocalPosition(), Vector3(10, 500, 0));

        target->SetPosition(Vector3(0, -2.5f, 0));
        f.engine.Tick(0.25f);
        // The target is now at -480, so a following label goes to -480 + 20 = -460; the other
        // keeps its first place.
        ExpectNear(label->LocalPosition(), follow ? Vector3(10, -460, 0) : Vector3(10, 500, 0));
    }
}
