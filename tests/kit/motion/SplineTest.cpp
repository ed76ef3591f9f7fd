/*
 * Exercises a path of cubic Bezier curves: evaluation by a plain or a length-distributed
 * parameter, editing with handle modes, loops, and the two components that draw the path or place
 * instances along it. Neighbouring curves share an anchor, so n curves need 3n + 1 points, and in
 * the common two-curve path points 0, 3 and 6 are anchors and the others are handles. Tests build
 * the spline with MakeSpline, edit it through its control points and read back points, modes or
 * shares. The drawer and placer tests fill in the component's fields first and then tick the
 * engine, because the line and the instances are checked after that frame.
 */
#include "kit/motion/Spline.h"

#include "MotionTestSupport.h"

#include "kit/motion/SplineDrawer.h"
#include "kit/motion/SplinePlacer.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;
using motion_test::LogCapture;
using VXGameplay::Spline;
using Mode = VXGameplay::Spline::BezierControlPointMode;

namespace
{
constexpr float TOLERANCE = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = TOLERANCE)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Adds a spline with these points to a live node; its creation builds the distribution.
Spline& MakeSpline(std::vector<Vector3> points, bool distributed = false, Node* node = nullptr)
{
    // The points and the flag are filled in while the node is detached, since entering the scene
    // is what creates the component and builds the distribution from them. The move hands the node
    // to its parent or to the scene, which then owns it; the returned reference is valid as long
    // as the node lives there.
    auto detached = Node::CreateDetached("Spline");
    Spline& spline = detached->AddComponent<Spline>();
    spline.m_points = std::move(points);
    spline.m_distributedEvaluation = distributed;
    if (node)
        node->AddChild(std::move(detached));
    else
        Engine::Instance().ActiveScene()->AddRoot(std::move(detached));
    return spline;
}

// Two straight curves along x: 0..1 and 1..4, so the second is three times as long.
std::vector<Vector3> TwoStraightCurves()
{
    // The handles sit at thirds of each curve, so x grows linearly with the curve's own parameter
    // and expected values can be worked out by hand.
    return {{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
}
} // namespace

TEST(Spline, OneCurveHasAWholeDistributionAndEvaluatesTheSameEitherWay)
{
    Engine engine;
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, true);
    EXPECT_EQ(spline.CurveCount(), 1);
    ASSERT_EQ(spline.m_segmentDistribution.size(), 1u);
    EXPECT_NEAR(spline.m_segmentDistribution[0], 1.0f, TOLERANCE);
    // A single curve has the whole share of 1, so the distributed parameter equals the plain one.
    // Shares divide the range between curves and do not even out the speed inside one, which
    // varies along this arch.
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f})
        ExpectNear(spline.GetPoint(t), spline.GetPointInternal(t, false));
}

TEST(Spline, ParametersBeyondTheEndsGiveTheEndAnchors)
{
    Engine engine;
    for (bool distributed : {false, true})
    {
        SCOPED_TRACE(distributed ? "distributed" : "plain");
        Spline& spline = MakeSpline(TwoStraightCurves(), distributed);
        // t = 1 is an edge case: 1 * 2 curves would name a third curve that does not exist, so it
        // has to resolve to the end of the last one.
        ExpectNear(spline.GetPoint(1.0f), {4, 0, 0});
        ExpectNear(spline.GetPoint(7.0f), {4, 0, 0});
        ExpectNear(spline.GetPoint(-0.5f), {0, 0, 0});
    }
}

TEST(Spline, DistributionGivesEachCurveAShareOfTheParameterByLength)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves(), true);
    ASSERT_EQ(spline.m_segmentDistribution.size(), 2u);
    // The lengths are 1 and 3 out of a total of 4, hence shares of 0.25 and 0.75.
    EXPECT_NEAR(spline.m_segmentDistribution[0], 0.25f, 1e-3f);
    EXPECT_NEAR(spline.m_segmentDistribution[1], 0.75f, 1e-3f);
    // Straight, evenly handled curves: the distributed path runs at constant speed.
    ExpectNear(spline.GetPoint(0.25f), {1, 0, 0}, 1e-2f);
    // t = 0.5 uses up the first share of 0.25 and leaves 0.25 of the second's 0.75, a third of
    // that curve: 1 + 3 / 3 = 2.
    ExpectNear(spline.GetPoint(0.5f), {2, 0, 0}, 1e-2f);
    // The plain parameter gives both curves half the range whatever their length, so 0.5 is the
    // joint at x = 1.
    ExpectNear(spline.GetPointInternal(0.5f, false), {1, 0, 0});
    EXPECT_NEAR(spline.GetLengthApproximately(0, 1), 4.0f, 1e-3f);
    // The range may run backwards, and it is measured in the plain parameter: 0.5 to 1 is the
    // whole second curve, 3 units long. In the distributed parameter the same range would cover 2
    // units.
    EXPECT_NEAR(spline.GetLengthApproximately(1, 0.5f), 3.0f, 1e-3f);
}

TEST(Spline, ParameterPastTheDistributionSumMapsToThePathEnd)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves(), true);
    // The shares are made to add up to 0.95, so 0.97 lies beyond the last one and no curve claims
    // it. The lookup must then fall back to the end of the path.
    spline.m_segmentDistribution = {0.25f, 0.7f};
    ExpectNear(spline.GetPoint(0.97f), {4, 0, 0});
}

TEST(Spline, WorldSpaceModeConvertsGetPointButNotGetControlPoint)
{
    Engine engine;
    Node* holder = Node::Create("Holder");
    // The parent's shift of 10 along x makes the two spaces differ: point 3 reads back as 3 in
    // local space, while the evaluated end is 13 in world space.
    holder->SetPosition({10, 0, 0});
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false, holder);
    spline.m_isInWorldSpace = true;
    ExpectNear(spline.GetControlPoint(3), {3, 0, 0});
    ExpectNear(spline.GetPoint(1.0f), {13, 0, 0});
    // With world space on, the position given is a world one: 20 - 10 = 10 is stored. Anchor 3
    // thereby moves by 7 and takes handle 2 from x = 2 to 9, so the end velocity is 3 * (10 - 9) =
    // 3.
    spline.SetControlPoint(3, {20, 0, 0});
    ExpectNear(spline.GetControlPoint(3), {10, 0, 0});
    // The handle before the anchor moved with it, so the last curve ends with a unit handle.
    ExpectNear(spline.GetVelocity(1.0f), {3, 0, 0});
}

TEST(Spline, MovingAnAnchorCarriesItsHandles)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    // The anchor moves by (0, 1, 0), and the handles on both sides, points 2 and 4, get the same
    // shift. Point 1 belongs to anchor 0 and stays.
    spline.SetControlPoint(3, {1, 1, 0});
    ExpectNear(spline.GetControlPoint(2), {2.0f / 3, 1, 0});
    ExpectNear(spline.GetControlPoint(4), {2, 1, 0});
    ExpectNear(spline.GetControlPoint(1), {1.0f / 3, 0, 0});
    // On an open path the first anchor has one handle, point 1. Points 5 and 6 at the far end must
    // not follow, as they would on a loop.
    spline.SetControlPoint(0, {0, -1, 0});
    ExpectNear(spline.GetControlPoint(1), {1.0f / 3, -1, 0});
    ExpectNear(spline.GetControlPoint(6), {4, 0, 0});
    ExpectNear(spline.GetControlPoint(5), {3, 0, 0});
}

TEST(Spline, AlignedKeepsTheOtherHandlesLengthAndMirroredCopiesIt)
{
    Engine engine;
    struct Case
    {
        Mode mode;
        Vector3 enforced;
    };
    // Handle 2 is moved to (0, 1, 0) from anchor (1, 0, 0): the handle after the anchor turns the opposite way.
    const float r = 1.0f / std::sqrt(2.0f);
    // The line from the moved handle through the anchor has the direction (1, -1, 0) and the
    // length sqrt(2). Aligned keeps the other handle's own length of 1, giving (1 + r, -r);
    // Mirrored takes over the length too, giving (2, -1); Free leaves point 4 where it was.
    const std::vector<Case> cases{
        {Mode::Free, {2, 0, 0}}, {Mode::Aligned, {1 + r, -r, 0}}, {Mode::Mirrored, {2, -1, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Spline& spline = MakeSpline(TwoStraightCurves());
        spline.SetControlPointMode(3, c.mode);
        spline.SetControlPoint(2, {0, 1, 0});
        ExpectNear(spline.GetControlPoint(4), c.enforced);
        // Points 2, 3 and 4 share the mode of their joint, so the one set through anchor 3 reads
        // back from handle 4.
        EXPECT_EQ(spline.GetControlPointMode(4), c.mode);
    }
}

TEST(Spline, OpenPathEndModesAreStoredButNeverEnforced)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    // An end anchor of an open path has a handle on one side, so there is no opposite handle to
    // adjust. Moving points 1 and 5 must therefore leave the anchors alone and must not wrap round
    // to the other end.
    spline.SetControlPointMode(0, Mode::Mirrored);
    spline.SetControlPointMode(6, Mode::Mirrored);
    spline.SetControlPoint(1, {0, 5, 0});
    spline.SetControlPoint(5, {3, 5, 0});
    EXPECT_EQ(spline.GetControlPointMode(0), Mode::Mirrored);
    ExpectNear(spline.GetControlPoint(0), {0, 0, 0});
    ExpectNear(spline.GetControlPoint(6), {4, 0, 0});
    ExpectNear(spline.GetControlPoint(4), {2, 0, 0});
}

TEST(Spline, ClosingTheLoopJoinsTheEndsAndTheirModes)
{
    Engine engine;
    // The last point starts at x = 0.5, away from the first, so that closing the loop has to move
    // it visibly.
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}, {0.5f, 0, 0}});
    // The mode is set on the first anchor alone; closing the loop has to copy it to the last one.
    spline.SetControlPointMode(0, Mode::Mirrored);
    spline.SetLoop(true);
    ExpectNear(spline.GetControlPoint(6), {0, 0, 0});
    EXPECT_EQ(spline.GetControlPointMode(6), Mode::Mirrored);
    // The joint at point 0 is enforced like any other anchor: the handle before it (point 5) is fixed.
    ExpectNear(spline.GetControlPoint(5), {1, -1, 0});
    // Mirrored through the joint at the origin, the fixed handle (1, -1, 0) puts point 1 at (-1,
    // 1, 0).
    ExpectNear(spline.GetControlPoint(1), {-1, 1, 0});
    // Points 0 and 6 are one joint now, so moving either moves both. The shift of (0, 2, 0) also
    // carries handles 5 and 1, which stay mirrored about the new position.
    spline.SetControlPoint(6, {0, 2, 0});
    ExpectNear(spline.GetControlPoint(0), {0, 2, 0});
    ExpectNear(spline.GetControlPoint(5), {1, 1, 0});
    ExpectNear(spline.GetControlPoint(1), {-1, 3, 0});
}

TEST(Spline, AddPointAtIndexSplitsACurveAndIgnoresIndicesOutsideTheCurves)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    const auto before = spline.m_points;
    // The path has two curves. Indices 0 and 3 fall outside them and must change neither points
    // nor modes, while index 2 further down names the second curve.
    spline.AddPointAtIndex(0);
    spline.AddPointAtIndex(3);
    EXPECT_EQ(spline.m_points, before);
    EXPECT_EQ(spline.m_modes.size(), 3u);

    // Three different modes, one per anchor, make it visible which entry is copied when the list
    // grows to four.
    spline.m_modes = {Mode::Free, Mode::Aligned, Mode::Mirrored};
    spline.AddPointAtIndex(2);
    ASSERT_EQ(spline.ControlPointCount(), 10);
    // The new anchor sits at the middle of the chord from (1, 0, 0) to (4, 0, 0), handles one unit along x.
    ExpectNear(spline.GetControlPoint(4), {2, 0, 0});
    // Points 5, 6 and 7 are the inserted ones. The split curve's old handles are kept on either
    // side of them as points 4 and 8, so the shape is not preserved exactly.
    ExpectNear(spline.GetControlPoint(5), {1.5f, 0, 0});
    ExpectNear(spline.GetControlPoint(6), {2.5f, 0, 0});
    ExpectNear(spline.GetControlPoint(7), {3.5f, 0, 0});
    ExpectNear(spline.GetControlPoint(8), {3, 0, 0});
    ExpectNear(spline.GetControlPoint(9), {4, 0, 0});
    EXPECT_EQ(spline.CurveCount(), 3);
    // The mode list grows at its end; the anchor after the new one takes its successor's old mode.
    ASSERT_EQ(spline.m_modes.size(), 4u);
    EXPECT_EQ(spline.m_modes[2], Mode::Mirrored);
    EXPECT_EQ(spline.m_modes[3], Mode::Mirrored);
}

TEST(Spline, ResetGivesOneStraightCurveAndKeepsTheLoopFlag)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    spline.SetLoop(true);
    spline.Reset();
    // Seven points and three modes shrink to four and two. The default points are evenly spaced
    // from x = 1 to 4, which puts t = 0.5 at 2.5.
    EXPECT_EQ(spline.m_points, (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    EXPECT_EQ(spline.m_modes, (std::vector<Mode>{Mode::Free, Mode::Free}));
    EXPECT_TRUE(spline.Loop());
    ExpectNear(spline.GetPoint(0.5f), {2.5f, 0, 0});
}

TEST(Spline, AnEmptySplineGetsTheDefaultShapeWhenCreated)
{
    Engine engine;
    // Without points there is nothing to measure, so the default curve has to be filled in before
    // the distribution is built; one share for one curve shows that order.
    Spline& spline = MakeSpline({});
    EXPECT_EQ(spline.ControlPointCount(), 4);
    EXPECT_EQ(spline.m_segmentDistribution.size(), 1u);
}

TEST(Spline, FindClosestPointSamplesBelowOneAndKeepsTheFirstOfEqualSamples)
{
    Engine engine;
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    float t = 0.0f;
    // Past the end: the nearest sample is the last one, which the summed steps leave just below 1.
    Vector3 p = spline.FindClosestPoint({10, 0, 0}, t);
    EXPECT_LT(t, 1.0f);
    EXPECT_GT(t, 0.999f);
    EXPECT_LT(p.x, 3.0f);
    // Between two samples, nearer to the second: t = 0.51 is picked, not the earlier 0.50.
    spline.FindClosestPoint({1.5f * 1.0f + 0.02f, 0, 0}, t);
    // Here x = 3t, so the target 1.52 lies near t = 0.507. The sample 0.51 at x = 1.53 is 0.01
    // away, and 0.50 at x = 1.50 is 0.02 away.
    EXPECT_NEAR(t, 0.51f, 1e-4f);
    // A point straight above the middle of a symmetric arch: one sample wins, the earliest nearest.
    Spline& arch = MakeSpline({{-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // From (0, -5, 0) the ends of the arch are nearest, about 5.1 units away against 5.75 for its
    // top. The start is sampled first and a later sample has to be strictly nearer to replace it.
    p = arch.FindClosestPoint({0, -5, 0}, t);
    EXPECT_NEAR(t, 0.0f, 1e-6f);
    ExpectNear(p, {-1, 0, 0});
}

TEST(Spline, OutOfRangeIndicesAreReportedAndChangeNothing)
{
    Engine engine;
    LogCapture log;
    Spline& spline = MakeSpline(TwoStraightCurves());
    const auto before = spline.m_points;
    // Seven points have the indices 0 to 6, so 7 is the first one past the end.
    spline.SetControlPoint(7, {1, 1, 1});
    spline.SetControlPoint(-1, {1, 1, 1});
    EXPECT_EQ(spline.m_points, before);
    ExpectNear(spline.GetControlPoint(42), {0, 0, 0});
    // Two rejected writes and one rejected read make three errors; the read still returns a value,
    // the zero vector.
    EXPECT_EQ(log->Lines(LogLevel::Error).size(), 3u);
}

TEST(SplineDrawer, DefaultAccuracySetsOneHundredAndOnePositions)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    auto& drawer = Node::Create("Drawer")->AddComponent<VXGameplay::SplineDrawer>();
    drawer.m_spline = &spline;
    drawer.m_lineCurve = AnimationCurve::Linear(0, 1, 1, 0);
    engine.Tick(0.25f);
    LineRenderer* line = drawer.LineRender();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetNode().name, "LineRender");
    EXPECT_EQ(line->GetNode().Parent(), &drawer.GetNode());
    // An accuracy of 100 means 100 steps, and both ends get a position, hence 101.
    ASSERT_EQ(line->PositionCount(), 101);
    ExpectNear(line->GetPosition(0), {0, 0, 0});
    ExpectNear(line->GetPosition(100), {4, 0, 0}, 1e-3f);
    // The width curve falls from 1 to 0, so a width of 0 at the end shows that the created line
    // received it.
    EXPECT_NEAR(line->WidthAt(1.0f), 0.0f, 1e-6f);
}

TEST(SplineDrawer, RealtimeDrawingFollowsEditsAtEachPhysicsStep)
{
    Engine engine;
    Spline& spline = MakeSpline(TwoStraightCurves());
    auto& drawer = Node::Create("Drawer")->AddComponent<VXGameplay::SplineDrawer>();
    drawer.m_spline = &spline;
    drawer.m_accuracy = 4;
    drawer.m_updateInRealtime = true;
    // A tick of the fixed step's length lets a physics step run. The first draws the original
    // path; the second must pick up the edit made between them.
    engine.Tick(Time::fixedDeltaTime);
    spline.SetControlPoint(6, {4, 2, 0});
    engine.Tick(Time::fixedDeltaTime);
    ASSERT_EQ(drawer.LineRender()->PositionCount(), 5);
    ExpectNear(drawer.LineRender()->GetPosition(4), {4, 2, 0}, 1e-3f);
}

TEST(SplineDrawer, UsesATemplatesLineAndLogsAMissingSpline)
{
    Engine engine;
    motion_test::FixtureAssets assets;
    LogCapture log;
    Spline& spline = MakeSpline(TwoStraightCurves());
    auto& drawer = Node::Create("Drawer")->AddComponent<VXGameplay::SplineDrawer>();
    drawer.m_spline = &spline;
    drawer.m_accuracy = 10;
    drawer.m_lineRenderTemplate = TemplateRef{"Prefabs/Line"};
    // This curve would bring the width at the end to 0. The 0.5 read back below is the template's
    // own width.
    drawer.m_lineCurve = AnimationCurve::Linear(0, 1, 1, 0);
    // This drawer gets no spline, so it must log that once and create neither a line nor a child
    // node.
    auto& missing = Node::Create("Missing")->AddComponent<VXGameplay::SplineDrawer>();
    engine.Tick(0.25f);
    ASSERT_NE(drawer.LineRender(), nullptr);
    EXPECT_EQ(drawer.LineRender()->GetNode().name, "TemplateLine");
    EXPECT_EQ(drawer.LineRender()->PositionCount(), 11);
    // The width curve is only given to a created line, never to a template's.
    EXPECT_NEAR(drawer.LineRender()->WidthAt(1.0f), 0.5f, 1e-6f);
    EXPECT_EQ(missing.LineRender(), nullptr);
    EXPECT_EQ(missing.GetNode().ChildCount(), 0u);
    EXPECT_EQ(log->Count("Spline is null"), 1u);
}

TEST(SplinePlacer, DensityThreePlacesInstancesAtAThirdApart)
{
    Engine engine;
    motion_test::FixtureAssets assets;
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    Node* placerNode = Node::Create("Placer");
    // The placer stands 5 units above the path, so instances placed relative to it would end up at
    // y = 5 and not at the expected y = 0.
    placerNode->SetPosition({0, 5, 0});
    auto& placer = placerNode->AddComponent<VXGameplay::SplinePlacer>();
    placer.m_spline = &spline;
    placer.m_objectToSpawn = TemplateRef{"Prefabs/Plain"};
    engine.Tick(0.25f);
    // The density is left at its default of three, which steps t by a third: 0, 1/3 and 2/3 lie at
    // x = 0, 1 and 2.
    ASSERT_EQ(placerNode->ChildCount(), 3u);
    // Placed at world points of the path, with the identity rotation; t = 1 gets none.
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        ExpectNear(placerNode->Child(k)->Position(), {static_cast<float>(k), 0, 0}, 1e-4f);
        EXPECT_NEAR(math::Angle(placerNode->Child(k)->Rotation(), math::Identity()), 0.0f, 1e-3f);
    }
}

TEST(SplinePlacer, FacingTurnsInstancesAlongThePath)
{
    Engine engine;
    motion_test::FixtureAssets assets;
    Spline& spline = MakeSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    auto& placer = Node::Create("Placer")->AddComponent<VXGameplay::SplinePlacer>();
    placer.m_spline = &spline;
    placer.m_density = 2;
    placer.m_faceDirection = true;
    placer.m_objectToSpawn = TemplateRef{"Prefabs/Plain"};
    engine.Tick(0.25f);
    ASSERT_EQ(placer.GetNode().ChildCount(), 2u);
    // With a density of 2 the second instance sits at t = 0.5, where the path runs along +x, and
    // its forward axis has to match.
    ExpectNear(placer.GetNode().Child(1)->Forward(), {1, 0, 0}, 1e-4f);
}

TEST(SplinePlacer, MissingPathOrTemplateIsLogged)
{
    Engine engine;
    LogCapture log;
    // Both the path and the template are left unset. Two separate messages are expected, so the
    // first missing field must not end the checks before the second is reported.
    Node::Create("Placer")->AddComponent<VXGameplay::SplinePlacer>();
    engine.Tick(0.25f);
    EXPECT_EQ(log->Count("Spline is null"), 1u);
    EXPECT_EQ(log->Count("Object to spawn on spline is null"), 1u);
}
