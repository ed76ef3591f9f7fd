/*
 * Covers how a scene-wide single manager comes into being: created on demand, taken from a scene,
 * or refused when one exists or the program is quitting. CountingManager counts its
 * initialisations, which must stay at one whichever way it was made. Helper components let the
 * tests create or request it inside a frame or during another component's creation.
 */
#include "core/SceneSingleton.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace VXTest
{
class CountingManager final : public VXCore::SceneSingleton<CountingManager>
{
  public:
    static inline int s_initCount = 0;

  protected:
    void Init() override
    {
        ++s_initCount;
    }
};
} // namespace VXTest

// Stands outside any namespace on purpose, as the naming test needs a type whose full name is the
// class name alone.
class PlainManager final : public VXCore::SceneSingleton<PlainManager>
{
};

using VXTest::CountingManager;

namespace
{
constexpr float FRAME = 1.0f / 64.0f;

// Runs an action once, in Update, so that it happens inside a frame as game code does.
class FrameAction final : public platform::Component
{
  public:
    std::function<void()> action;

  protected:
    void Update() override
    {
        if (action)
        {
            // The action is moved out and cleared before it runs, so it runs once and may even set
            // a new one.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

// Asks for the manager while it is being created, before the components after it on its node.
class AsksForManagerInAwake final : public platform::Component
{
  public:
    CountingManager* found = nullptr;

  protected:
    void Awake() override
    {
        found = CountingManager::Instance();
    }
};

class SceneSingletonTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The statics outlive a test, so without this a test could find the instance or count of
        // the one before it.
        CountingManager::ResetStaticState();
        PlainManager::ResetStaticState();
        CountingManager::s_initCount = 0;
    }

    void RunInFrame(std::function<void()> action)
    {
        platform::Node::Create("Runner")->AddComponent<FrameAction>().action = std::move(action);
        m_engine.Tick(FRAME);
    }

    platform::Engine m_engine;
};
} // namespace

TEST_F(SceneSingletonTest, InstanceCreatesANodeNamedAfterTheTypeAndInitialisesOnce)
{
    CountingManager* instance = CountingManager::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetNode().name, "VXTest.CountingManager");
    EXPECT_TRUE(CountingManager::isTemporaryInstance());
    EXPECT_EQ(CountingManager::s_initCount, 1);
    EXPECT_EQ(instance->GetNode().GetScene()->Name(), "DontDestroyOnLoad");

    EXPECT_EQ(CountingManager::Instance(), instance);
    m_engine.Tick(FRAME);
    EXPECT_EQ(CountingManager::Instance(), instance);
    EXPECT_EQ(CountingManager::s_initCount, 1);
}

TEST_F(SceneSingletonTest, TypeWithoutNamespaceIsNamedByItsClassAlone)
{
    ASSERT_NE(PlainManager::Instance(), nullptr);
    EXPECT_EQ(PlainManager::Instance()->GetNode().name, "PlainManager");
}

TEST_F(SceneSingletonTest, ComponentInASceneBecomesTheInstanceWhenCreated)
{
    CountingManager* placed = nullptr;
    RunInFrame([&] { placed = &platform::Node::Create("Managers")->AddComponent<CountingManager>(); });

    EXPECT_EQ(CountingManager::s_initCount, 1);
    EXPECT_EQ(CountingManager::Instance(), placed);
    // An instance placed by a scene is not temporary, unlike one that Instance() had to create
    // itself.
    EXPECT_FALSE(CountingManager::isTemporaryInstance());
    EXPECT_EQ(placed->GetNode().GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(SceneSingletonTest, SecondComponentLosesOnlyItselfNotItsNodeOrSiblings)
{
    CountingManager* first = nullptr;
    // Weak handles turn false once their object is destroyed, so they can show that the node and
    // the sibling survived.
    platform::Weak<platform::Node> secondNode;
    platform::Weak<FrameAction> sibling;
    RunInFrame([&] {
        first = &platform::Node::Create("First")->AddComponent<CountingManager>();
        platform::Node* node = platform::Node::Create("Second");
        sibling = &node->AddComponent<FrameAction>();
        node->AddComponent<CountingManager>();
        secondNode = node;
    });

    ASSERT_TRUE(secondNode);
    EXPECT_TRUE(sibling);
    EXPECT_EQ(secondNode->GetComponent<CountingManager>(), nullptr);
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_EQ(CountingManager::s_initCount, 1);
}

TEST_F(SceneSingletonTest, LookUpInitialisesAComponentFoundBeforeItsCreationStep)
{
    platform::Node* node = platform::Node::Create("Managers");
    // Both components must be on the node before either wakes. The asker was added first, so it
    // looks for the manager before the manager's own creation step.
    node->SetActive(false);
    auto& asker = node->AddComponent<AsksForManagerInAwake>();
    auto& manager = node->AddComponent<CountingManager>();
    node->SetActive(true);

    EXPECT_EQ(asker.found, &manager);
    EXPECT_FALSE(CountingManager::isTemporaryInstance());
    // The look-up already initialised the manager, so its creation step must not do it a second
    // time.
    EXPECT_EQ(CountingManager::s_initCount, 1);
}

TEST_F(SceneSingletonTest, NothingIsCreatedWhileQuitting)
{
    CountingManager* instance = CountingManager::Instance();
    m_engine.SendApplicationQuit();
    // With the old instance gone, the next request would normally create a new one; quitting has
    // to prevent that.
    platform::DestroyImmediate(&instance->GetNode());
    const std::size_t components = m_engine.ComponentCount();

    EXPECT_EQ(CountingManager::Instance(), nullptr);
    // This type was never created in this test, so first-time creation is blocked as well.
    EXPECT_EQ(PlainManager::Instance(), nullptr);
    EXPECT_EQ(m_engine.ComponentCount(), components);
}
