/*
 * Pins down the order in which the engine calls component callbacks. Recorder components append
 * "label.Callback" to a shared log, and each test compares that log with the full expected
 * sequence after some ticks. Changes made from inside an update, such as creating or destroying
 * nodes, show what takes effect at once and what waits. The log must be declared before the engine
 * so that it is destroyed after it.
 */
#include "RecordingComponent.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::Recorder;

namespace
{
// Sets log and label before the node takes the component, because on an active node AddComponent
// runs Awake and OnEnable straight away, and both already write to the log.
Recorder& AddRecorder(Node& node, std::vector<std::string>& log, const std::string& label)
{
    auto component = std::make_unique<Recorder>();
    component->log = &log;
    component->label = label;
    return static_cast<Recorder&>(node.AddComponent(std::move(component)));
}
} // namespace

TEST(FrameOrder, StepsRunInEngineOrderAcrossFrames)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    Node* a = Node::Create("A");
    AddRecorder(*a, log, "A");
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    // Awake, OnEnable and Start appear once; later frames repeat only the fixed step, Update and
    // LateUpdate. Each tick of 1/60 s holds one fixed step here.
    std::vector<std::string> expected = {"A.Awake",      "A.OnEnable",    "A.Start",  "A.FixedUpdate", "A.Update",
                                         "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, ComponentCreatedDuringUpdateStartsNextFrame)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    Node* a = Node::Create("A");
    Recorder& ra = AddRecorder(*a, log, "A");
    engine.Tick(1.0f / 60.0f);
    log.clear();
    // The handler clears itself, so B is created in one frame only.
    ra.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        AddRecorder(*Node::Create("B"), log, "B");
    };
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    // B wakes in the middle of A's update but gets no LateUpdate in that frame. Its Start comes
    // first in the next one, ahead of the fixed steps.
    std::vector<std::string> expected = {"A.FixedUpdate", "A.Update", "B.Awake",       "B.OnEnable",
                                         "A.LateUpdate",  "B.Start",  "A.FixedUpdate", "B.FixedUpdate",
                                         "A.Update",      "B.Update", "A.LateUpdate",  "B.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, NodeDestroyedDuringUpdateGoesAtEndOfFrameChildrenFirst)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    Node* parent = Node::Create("P");
    Node* child = Node::Create("C", parent);
    Recorder& rp = AddRecorder(*parent, log, "P");
    AddRecorder(*child, log, "C");
    engine.Tick(1.0f / 60.0f);
    log.clear();
    // Taken while the child is alive, so that it can show afterwards that the child is really
    // gone.
    Weak<Node> weakChild(child);
    rp.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Destroy(&self.GetNode());
    };
    engine.Tick(1.0f / 60.0f);
    // Both nodes still finish the frame, LateUpdate included. Teardown follows, with the child
    // disabled and destroyed before its parent.
    std::vector<std::string> expected = {"P.FixedUpdate", "C.FixedUpdate", "P.Update",    "C.Update",    "P.LateUpdate",
                                         "C.LateUpdate",  "C.OnDisable",   "C.OnDestroy", "P.OnDisable", "P.OnDestroy"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), nullptr);
}

TEST(FrameOrder, DeactivationPropagatesAndReactivationDoesNotAwakeAgain)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    Node* parent = Node::Create("P");
    Node* child = Node::Create("C", parent);
    AddRecorder(*child, log, "C");
    engine.Tick(0.1f);
    log.clear();
    parent->SetActive(false);
    // The child keeps its own active flag; only the state it gets through its parent changes.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    engine.Tick(0.1f);
    parent->SetActive(true);
    // The tick in between adds nothing, as an inactive node gets no updates. Activating the parent
    // logs OnEnable at once, without a new Awake or Start.
    std::vector<std::string> expected = {"C.OnDisable", "C.OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, DisabledComponentIsAwokenButNotStartedUntilEnabled)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    // The node is built outside the scene so that the component is already disabled when it wakes.
    auto detached = Node::CreateDetached("D");
    auto component = std::make_unique<Recorder>();
    component->log = &log;
    component->label = "D";
    component->SetEnabled(false);
    // The reference stays usable after the node is moved into the scene, since the move passes on
    // ownership and not the component itself.
    Component& c = detached->AddComponent(std::move(component));
    engine.ActiveScene()->AddRoot(std::move(detached));
    engine.Tick(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"D.Awake"});
    c.SetEnabled(true);
    engine.Tick(0.1f);
    // Start waited for the first tick after enabling. That tick of 0.1 s brings six fixed steps,
    // as 6 x 1/60 s = 0.1 s; the steps of the disabled tick are not made up.
    std::vector<std::string> expected = {"D.Awake",       "D.OnEnable",    "D.Start",       "D.FixedUpdate",
                                         "D.FixedUpdate", "D.FixedUpdate", "D.FixedUpdate", "D.FixedUpdate",
                                         "D.FixedUpdate", "D.Update",      "D.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, FixedStepsFollowScaledTimeWithACap)
{
    std::vector<std::string> log; // outlives the engine, whose teardown still logs
    Engine engine;
    AddRecorder(*Node::Create("A"), log, "A");
    Time::fixedDeltaTime = 0.02f;
    // Clears the log after counting, so each call covers only the ticks since the last one.
    auto countFixed = [&] {
        size_t n = std::count(log.begin(), log.end(), "A.FixedUpdate");
        log.clear();
        return n;
    };
    engine.Tick(0.05f); // 2 steps, 0.01 carried
    EXPECT_EQ(countFixed(), 2u);
    engine.Tick(0.01f); // carried 0.01 + 0.01
    EXPECT_EQ(countFixed(), 1u);
    Time::timeScale = 0.0f;
    // Scaled time stands still, so a long tick brings no fixed step.
    engine.Tick(0.1f);
    EXPECT_EQ(countFixed(), 0u);
    Time::timeScale = 1.0f;
    Time::maximumStepsPerFrame = 3;
    // 0.3 s would hold 15 steps of 0.02 s; the cap stops after 3.
    engine.Tick(0.3f);
    EXPECT_EQ(countFixed(), 3u);
}
