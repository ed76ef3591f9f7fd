/*
 * Checks how nodes, components and scenes behave, from transforms and lookups to loading and
 * destruction. The tests that need nodes first make a local Engine; Node::Create, the lookups and
 * SceneManager then work without being handed it. Scene content comes from a builder callback that
 * fills a list of detached roots. Scene loads and unloads are only requested by a call and take
 * effect in the next Tick, while DestroyImmediate acts before it returns.
 */
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Node, WorldTransformComposesParentsAndKeepsPlaceOnReparent)
{
    Engine engine;
    Node* parent = Node::Create("P");
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("C", parent);
    child->SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1,0,0) becomes (2,0,0),
    // turns to (0,2,0), and lands at (1,4,0).
    Vector3 world = child->Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    // Passing true keeps the world placement, so the parent's 90 degree turn must now show up in
    // the child's own angles.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(child->EulerAngles().z, 90.0f, 1e-3f);
    // Going back solves for the local position: (1,4) minus (1,2) is (0,2), turned back it is
    // (2,0), and halved by the scale it is (1,0).
    child->SetParent(parent, true);
    EXPECT_NEAR(child->LocalPosition().x, 1.0f, 1e-5f);
}

TEST(Node, EulerAnglesRoundTripInZXYOrder)
{
    struct Case
    {
        Vector3 euler;
    };
    // Different angle triples can describe the same rotation, so the loop compares the rotations
    // before and after, not the numbers in e and back.
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 0, 270), Vector3(45, 0, 0), Vector3(350, 120, 5)})
    {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vector3 back = math::ToEuler(math::Euler(e));
        Quaternion a = math::Euler(e);
        Quaternion b = math::Euler(back);
        EXPECT_NEAR(math::Angle(a, b), 0.0f, 0.05f);
    }
    // z is applied first: rotating (1,0,0) by z=90 then x=90 gives (0,0,1).
    Vector3 v = math::Euler(90, 0, 90) * Vector3(1, 0, 0);
    // With the order swapped, x=90 would leave (1,0,0) alone and z=90 would give (0,1,0), so v.z
    // would be 0.
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
}

TEST(Node, LookupsFindActiveNodesByNameTagAndType)
{
    Engine engine;
    Node* a = Node::Create("Hero");
    a->tag = "Player";
    Node* hidden = Node::Create("Hidden");
    hidden->tag = "Player";
    hidden->SetActive(false);
    Node* head = Node::Create("Head", a);
    EXPECT_EQ(Node::FindByName("Hero"), a);
    EXPECT_EQ(Node::FindByName("Hero/Head"), head);
    // Inactive nodes are left out of both searches, which is why the tag search finds one node
    // although two carry the tag.
    EXPECT_EQ(Node::FindByName("Hidden"), nullptr);
    EXPECT_EQ(Node::FindNodesWithTag("Player").size(), 1u);
    Camera& cam = head->AddComponent<Camera>();
    EXPECT_EQ(a->GetComponentInChildren<Camera>(), &cam);
    // The upward search starts at the node itself: the camera sits on head, not on its parent.
    EXPECT_EQ(head->GetComponentInParent<Camera>(), &cam);
    EXPECT_EQ(FindFirstObjectOfType<Camera>(), &cam);
}

TEST(Node, SiblingOrderCanBeChanged)
{
    Engine engine;
    Node* root = Node::Create("R");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", root);
    Node* c = Node::Create("C", root);
    // The order goes from A, B, C to C, A, B, and after the later move of A to C, B, A.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1u);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);
}

TEST(Node, KeptNodesSurviveSingleModeLoads)
{
    Engine engine;
    Node* kept = Node::Create("Kept");
    DontDestroyOnLoad(kept);
    Node* lost = Node::Create("Lost");
    // A weak handle can still be asked after the node is gone, when the raw pointer lost must no
    // longer be used.
    Weak<Node> weakLost(lost);
    engine.CreateScene("Other");
    // The builder ignores the scene name, so whichever scene is loaded gets one root called Fresh.
    engine.SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<Node>>& roots, std::string&) {
        roots.push_back(Node::CreateDetached("Fresh"));
        return true;
    });
    SceneManager::LoadScene("Fresh", LoadSceneMode::Single);
    engine.Tick(0.1f);
    EXPECT_FALSE(weakLost);
    EXPECT_NE(Node::FindByName("Kept"), nullptr);
    EXPECT_NE(Node::FindByName("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Fresh");
}

TEST(Node, ScenesLoadNextFrameInRequestOrder)
{
    Engine engine;
    // A builder reports failure by filling err and returning false; here only the scene named
    // Broken does so.
    engine.SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<Node>>& roots, std::string& err) {
        if (name == "Broken")
        {
            err = "broken on purpose";
            return false;
        }
        roots.push_back(Node::CreateDetached(name + "Root"));
        return true;
    });
    auto first = SceneManager::LoadScene("First", LoadSceneMode::Additive);
    auto broken = SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    auto second = SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(Node::FindByName("FirstRoot"), nullptr);
    engine.Tick(0.1f);
    // A failed load also counts as done, so isDone alone does not mean success; failed has to be
    // read too.
    EXPECT_TRUE(first->isDone && second->isDone && broken->isDone);
    EXPECT_TRUE(broken->failed);
    auto scenes = engine.LoadedScenes();
    std::vector<std::string> names;
    for (Scene* s : scenes)
        names.push_back(s->Name());
    // The broken load leaves no scene behind and does not stop the request queued after it.
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
    SceneManager::UnloadSceneAsync("First");
    EXPECT_NE(Node::FindByName("FirstRoot"), nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(Node::FindByName("FirstRoot"), nullptr);
}

TEST(Node, ImmediateDestructionInvalidatesHandlesAtOnce)
{
    Engine engine;
    Node* n = Node::Create("N");
    Camera& cam = n->AddComponent<Camera>();
    Weak<Camera> weakCam(&cam);
    Weak<Node> weakNode(n);
    // From here on cam refers to a destroyed component, so only the weak handle and the node are
    // asked about it.
    DestroyImmediate(&cam);
    EXPECT_FALSE(weakCam);
    EXPECT_EQ(n->GetComponent<Camera>(), nullptr);
    DestroyImmediate(n);
    EXPECT_FALSE(weakNode);
}

namespace
{
class SelfRemover final : public Component
{
  protected:
    void Awake() override
    {
        DestroyImmediate(this);
    }
};

class Seeker final : public Component
{
  public:
    Camera* seen = nullptr;

  protected:
    void Awake() override
    {
        seen = FindFirstObjectOfType<Camera>();
    }
};
} // namespace

TEST(Node, ComponentRemovingItselfInAwakeOutsideAFrameIsSafe)
{
    Engine engine;
    Node* n = Node::Create("N");
    // No Tick has run when the lookup below finds nothing, so Awake has already run within this
    // call. The reference AddComponent returns is dropped because its component is gone.
    n->AddComponent<SelfRemover>();
    EXPECT_EQ(n->GetComponent<SelfRemover>(), nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(n->ComponentCount(), 0u);
}

TEST(Node, EarlySceneRootsSeeLaterRootsDuringAwake)
{
    Engine engine;
    engine.SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<Node>>& roots, std::string&) {
        auto first = Node::CreateDetached("First");
        // Seeker must not wake here, while the builder is still running: the camera does not exist
        // yet and seen would stay null. Awake has to wait until both roots are in the scene.
        first->AddComponent<Seeker>();
        auto second = Node::CreateDetached("Second");
        second->AddComponent<Camera>();
        roots.push_back(std::move(first));
        roots.push_back(std::move(second));
        return true;
    });
    SceneManager::LoadScene("Pair", LoadSceneMode::Additive);
    engine.Tick(0.1f);
    Node* first = Node::FindByName("First");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Seeker>()->seen, nullptr);
}
