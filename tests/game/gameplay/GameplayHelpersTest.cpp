/*
 * Checks the small gameplay helpers one at a time: range mapping, random points, overlap tests,
 * child removal, pointer scaling, ancestor lookup, slow motion, following, timed destruction,
 * event lists and painter settings. The two maths tests need no scene; the others run on
 * GameplayTestScene, building nodes by hand and moving the engine on with Frames or Seconds where
 * time matters. Nodes whose component needs its fields before it wakes start inactive and are
 * activated once those are filled. Time scale and resource root are global, and the fixture's
 * SetUp sets them again for the next test.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/ColliderExtension.h"
#include "game/gameplay/CollisionHelper.h"
#include "game/gameplay/EventPropagator.h"
#include "game/gameplay/ExecuteOnTrigger.h"
#include "game/gameplay/FollowObject.h"
#include "game/gameplay/InputExtension.h"
#include "game/gameplay/KillMePlease.h"
#include "game/gameplay/MathHelper.h"
#include "game/gameplay/SceneNodeExtensions.h"
#include "game/gameplay/SlowmoToggler.h"
#include "game/gameplay/TemplatePainter.h"
#include "game/gameplay/TransformExtensions.h"
#include "platform/data/NodeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/PolygonCollider.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace VXGameplay;
using platform::Vector3;

namespace
{
// Adds nothing to the base fixture; it exists so that these tests form a suite under their own
// name.
class GameplayHelpers : public GameplayTestScene
{
};
} // namespace

TEST(MathHelper, MapsRangesInSinglePrecision)
{
    // Halfway through the source range lands halfway through the target: 5 of 0..10 becomes 50 of
    // 0..100. Beyond the end the same line goes on, so 15 becomes 150 unless clamped.
    EXPECT_EQ(MathHelper::MapFloatUnclamped(5, 0, 10, 0, 100), 50.0f);
    EXPECT_EQ(MathHelper::MapFloatUnclamped(15, 0, 10, 0, 100), 150.0f);
    EXPECT_EQ(MathHelper::MapFloatClamped(15, 0, 10, 0, 100), 100.0f);
    EXPECT_EQ(MathHelper::MapFloatClamped(-5, 0, 10, 0, 100), 0.0f);
    // Unclamped this would be 0.5. That is below the target's first bound, 1, so the lower test
    // returns 1 before the upper bound, 0, is considered.
    EXPECT_EQ(MathHelper::MapFloatClamped(0.5f, 0, 1, 1, 0), 1.0f) << "with a reversed range the first test wins";
    // A source range of no width (2 to 2) divides by zero, which in floating point gives an
    // infinity; isinf accepts either sign.
    EXPECT_TRUE(std::isinf(MathHelper::MapFloatUnclamped(1, 2, 2, 0, 1)));
}

TEST(MathHelper, LongPowerWrapsAround)
{
    EXPECT_EQ(MathHelper::LongPower(7, 0), 1);
    EXPECT_EQ(MathHelper::LongPower(3, 4), 81);
    EXPECT_EQ(MathHelper::LongPower(-2, 3), -8);
    // 2 to the 63rd is one more than the largest signed 64-bit value, so it wraps to the smallest.
    // One further doubling pushes the last set bit out and leaves 0.
    EXPECT_EQ(MathHelper::LongPower(2, 63), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(MathHelper::LongPower(2, 64), 0);
}

TEST_F(GameplayHelpers, RandomPointsStayInsideTheirShapes)
{
    // A fixed seed makes the 200 samples the same on each run, so a failure can be repeated.
    platform::Random::InitState(7);
    platform::Node* node = platform::Node::Create("Ball");
    node->SetPosition({1, 2, 0});
    node->SetLocalScale({2, 1, 1});
    auto& sphere = node->AddComponent<platform::SphereCollider>();
    // With the x scale of 2 the reach is 0.5 * 2 = 1.0 around the node's position; the y or z
    // scale of 1 would give 0.5.
    sphere.m_radius = 0.5f;
    // Minimum and maximum y are both 0, so the box is flat and Contains has to accept points lying
    // on its faces.
    const platform::Bounds box = platform::Bounds::FromMinMax({-1, 0, 2}, {1, 0, 3});
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_LE(platform::math::Distance(ColliderExtension::RandomPointInSphere(sphere), {1, 2, 0}), 1.0f)
            << "radius times the local x scale";
        const Vector3 p = ColliderExtension::RandomPointInBounds(box);
        EXPECT_TRUE(box.Contains(p));
        EXPECT_EQ(p.y, 0.0f) << "a flat axis gives its one value";
    }
}

TEST_F(GameplayHelpers, OverlapCheckAgainstSpawnedNodes)
{
    // The list passed here is empty, so the true result can come only from the target's missing
    // collider. The same call with a target that has one gives false.
    platform::Node* bare = platform::Node::Create("Bare");
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*bare, {}, 5.0f))
        << "a target without a collider counts as overlapping";
    platform::Node* target = Wall({0, 0, 0}, {1, 1, 1}, "Target");
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {}, 5.0f));
    // Unit boxes at x 0 and 3 span -0.5..0.5 and 2.5..3.5, so they stay apart although the centres
    // are within the distance of 5.
    platform::Node* apart = Wall({3, 0, 0}, {1, 1, 1}, "Apart");
    platform::Node* overlapping = Wall({0.5f, 0, 0}, {1, 1, 1}, "Overlapping");
    platform::Node* noCollider = platform::Node::Create("Empty");
    platform::Node* concave = platform::Node::Create("Concave");
    concave->SetPosition({0.2f, 0, 0});
    auto& mesh = concave->AddComponent<platform::PolygonCollider>();
    mesh.m_isMesh = true;
    // The vertex at (0, 0) dents the top edge, which makes the outline concave. It does overlap
    // the target, but a mesh that is not convex is reported in the log and then passed over, so
    // the answer is false.
    mesh.m_points = {{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}};
    using List = std::vector<platform::Weak<platform::Node>>;
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, List{target, apart, noCollider}, 5.f));
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, List{concave}, 5.0f));
    EXPECT_EQ(LogCount("Overlapping will happen. Concave needs a convex mesh collider"), 1u);
    // The centres are 0.5 apart and the limit is 0.4, so the overlapping box is not tested at all.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, List{overlapping}, 0.4f))
        << "nodes farther than the distance are skipped";
    // The miss comes first in the list, which shows that the search goes on after a node that does
    // not overlap.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, List{apart, overlapping}, 5.0f));
    platform::DestroyImmediate(overlapping);
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, List{apart}, 5.0f));
}

TEST_F(GameplayHelpers, DestroyAllChildrenGoesAtTheEndOfTheFrame)
{
    platform::Node* parent = platform::Node::Create("Parent");
    TransformExtensions::DestroyAllChildren(*parent); // no children: nothing happens
    for (const char* name : {"A", "B", "C"})
        platform::Node::Create(name, parent);
    // The children are only marked here: all three still count until the frame ends, so code
    // running later in the same frame still sees them.
    TransformExtensions::DestroyAllChildren(*parent);
    EXPECT_EQ(parent->ChildCount(), 3u);
    Frames(1);
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(GameplayHelpers, PointerPositionDividedByTheScreenWidth)
{
    // Queued input takes effect when a frame is ticked, hence the frame before the position is
    // read.
    platform::Input::QueuePointer(platform::Input::PointerAction::Move, {270, 480});
    Frames(1);
    const platform::Vector2 p = InputExtension::unescaledMousePosition();
    EXPECT_FLOAT_EQ(p.x, 270.0f / static_cast<float>(platform::Screen::width));
    // The y coordinate is divided by the width as well, not by the height, so both axes share one
    // scale and y can exceed 1 on a tall screen.
    EXPECT_FLOAT_EQ(p.y, 480.0f / static_cast<float>(platform::Screen::width));
}

TEST_F(GameplayHelpers, ComponentInSelfOrTheNearestAncestor)
{
    platform::Node* top = platform::Node::Create("Top");
    platform::Node* middle = platform::Node::Create("Middle", top);
    platform::Node* bottom = platform::Node::Create("Bottom", middle);
    auto& far = top->AddComponent<SlowmoToggler>();
    EXPECT_EQ(SceneNodeExtensions::GetComponentInSelfOrFirstParent<SlowmoToggler>(*bottom), &far);
    auto& near = middle->AddComponent<SlowmoToggler>();
    // Deactivating the middle node also makes the bottom one inactive in the hierarchy; the lookup
    // must still find the component there and not go on to the top.
    middle->SetActive(false);
    EXPECT_EQ(SceneNodeExtensions::GetComponentInSelfOrFirstParent<SlowmoToggler>(*bottom), &near);
    EXPECT_EQ(SceneNodeExtensions::GetComponentInSelfOrFirstParent<FollowObject>(*bottom), nullptr);
}

TEST_F(GameplayHelpers, SlowMotionSetsTheTimeScale)
{
    auto& toggler = platform::Node::Create("Slowmo")->AddComponent<SlowmoToggler>();
    toggler.Slowmo(true);
    // The second call checks that the scale is set and not multiplied: it stays 0.25 and does not
    // become 0.0625.
    toggler.Slowmo(true);
    EXPECT_EQ(platform::Time::timeScale, 0.25f);
    toggler.Slowmo(false);
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

TEST_F(GameplayHelpers, FollowKeepsTheOffsetTakenWhenCreated)
{
    platform::Node* leader = platform::Node::Create("Leader");
    leader->SetPosition({1, 1, 0});
    platform::Node* follower = Sleeping("Follower", {3, 0, 0});
    // The target is assigned while the node sleeps, because the offset is taken on waking: (3, 0,
    // 0) - (1, 1, 0) = (2, -1, 0). With the leader at (-1, 4, 2) the follower belongs at (1, 3,
    // 2).
    follower->AddComponent<FollowObject>().m_followObj = leader;
    follower->SetActive(true);
    leader->SetPosition({-1, 4, 2});
    leader->SetEulerAngles({0, 0, 45});
    Frames(1);
    EXPECT_EQ(follower->Position(), Vector3(1, 3, 2));
    EXPECT_EQ(follower->EulerAngles(), Vector3(0, 0, 0)) << "rotation is not followed";
}

TEST_F(GameplayHelpers, KillMePleaseDestroysItsNodeAfterScaledTime)
{
    platform::Node* node = Sleeping("Spark", {0, 0, 0});
    node->AddComponent<KillMePlease>().m_killTime = 0.5f;
    node->SetActive(true);
    platform::Weak<platform::Node> alive(node);
    // At half speed the 0.5 s lifetime lasts 1.0 s of unscaled time. The checks stand on both
    // sides of that, at 0.9 s and 1.1 s.
    platform::Time::timeScale = 0.5f;
    Seconds(0.9f);
    EXPECT_TRUE(alive) << "0.45 s of scaled time";
    Seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(GameplayHelpers, EventListsRunInOrderOnPropagateAndOnTriggerEntry)
{
    std::vector<int> calls;
    auto& propagator = platform::Node::Create("Propagator")->AddComponent<EventPropagator>();
    propagator.m_event.AddListener(platform::Callback<>::Lambda([&calls] { calls.push_back(1); }));
    propagator.m_event.AddListener(platform::Callback<>::Lambda([&calls] { calls.push_back(2); }));
    propagator.PropagateEvent();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    platform::Node* zone = Wall({0, 0, 0}, {1, 1, 1}, "Zone");
    // As a trigger the zone reports the ball without stopping it. The ball spends several frames
    // inside, yet the list must run once, on entry.
    zone->GetComponent<platform::BoxCollider>()->m_isTrigger = true;
    auto& onTrigger = zone->AddComponent<ExecuteOnTrigger>();
    onTrigger.m_events.AddListener(platform::Callback<>::Lambda([&calls] { calls.push_back(3); }));
    platform::Node* ball = platform::Node::Create("Ball");
    ball->SetPosition({0, 2, 0});
    ball->AddComponent<platform::SphereCollider>().m_radius = 0.2f;
    ball->AddComponent<platform::Rigidbody>();
    Seconds(1.0f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameplayHelpers, TemplatePainterSettingsHaveTheirDefaultsAndLoadByName)
{
    TemplatePainter painter;
    EXPECT_EQ(painter.mask.value, platform::LayerMask::EVERYTHING);
    EXPECT_EQ(painter.spawnTime, 0.1f);
    EXPECT_EQ(painter.maxSpawnAttempts, 10);
    EXPECT_TRUE(painter.editorOptions && painter.spawnOptions);
    EXPECT_EQ(painter.handleColour, platform::Color::Red());
    EXPECT_EQ(painter.handleType, TemplatePainter::HandleType::CIRCLE);
    EXPECT_EQ(painter.spawnOrigin, TemplatePainter::SpawnOrigin::CENTRE);
    EXPECT_EQ(painter.rotationDirection, TemplatePainter::RotationDirection::UP);
    EXPECT_EQ(painter.maxIterations, 50);
    EXPECT_EQ(painter.sizeIncrease, 0.1f);
    EXPECT_EQ(painter.density, 1);
    // Pins the numeric values, so inserting or reordering enumerators ahead of these two fails
    // here.
    EXPECT_EQ(static_cast<int>(TemplatePainter::RotationDirection::LEFT), 5);
    EXPECT_EQ(static_cast<int>(TemplatePainter::HandleType::SPHERE), 2);

    // Replaces the root chosen in SetUp, so that the template is read from the test data.
    ASSERT_TRUE(platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/gameplay/assets"));
    std::vector<std::string> errors;
    std::unique_ptr<platform::Node> built = platform::NodeBuilder::BuildTemplate("Prefabs/Painter", errors);
    // The first builder error becomes the failure message; the check for an empty list keeps
    // front() from being called on no elements.
    ASSERT_TRUE(built) << (errors.empty() ? "" : errors.front());
    const auto* loaded = built->GetComponent<TemplatePainter>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->handleType, TemplatePainter::HandleType::SPHERE);
    EXPECT_EQ(loaded->spawnOrigin, TemplatePainter::SpawnOrigin::BOTTOM);
    EXPECT_EQ(loaded->rotationDirection, TemplatePainter::RotationDirection::BACKWARD);
    EXPECT_EQ(loaded->mask.value, platform::LayerMask::GetMask({"Key", "Coin"}));
    EXPECT_EQ(loaded->randomRotationZ, platform::Vector2(10, 90));
    ASSERT_EQ(loaded->templatesToSpawn.size(), 1u);
}
