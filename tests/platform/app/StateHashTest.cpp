/*
 * Checks what goes into the world hash: node placement and the order of checkpoints, but not the
 * user interface. HashOfWorld takes no engine, so the nodes are reached through shared state, and
 * each test creates its Engine before its nodes.
 */
#include "platform/app/StateHash.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{
std::uint64_t HashOfWorld()
{
    StateHash hash;
    hash.AddWorld();
    return hash.Value();
}
} // namespace

// The same world hashes the same; the least change to any node's placement, at any depth, changes the value.
TEST(StateHash, FollowsEveryNodesPlacementBitForBit)
{
    Engine engine;
    Node* root = Node::Create("Root");
    Node* child = Node::Create("Child");
    child->SetParent(root, false);
    child->SetLocalPosition({1.0f, 2.0f, 0.0f});
    const std::uint64_t before = HashOfWorld();
    EXPECT_EQ(HashOfWorld(), before);

    // The next float above 1 is about 1.00000012, the smallest possible step up, so even a tiny
    // tolerance in the hash would fail here.
    child->SetLocalPosition({std::nextafter(1.0f, 2.0f), 2.0f, 0.0f});
    EXPECT_NE(HashOfWorld(), before);
    child->SetLocalPosition({1.0f, 2.0f, 0.0f});
    EXPECT_EQ(HashOfWorld(), before);

    child->SetLocalRotation(Quaternion(glm::vec3(0.0f, 0.0f, 0.01f)));
    EXPECT_NE(HashOfWorld(), before);
}

// Both hashes see the same two worlds, x = 1 and x = 2, in opposite order. Folding by a plain sum
// or XOR would make them equal.
TEST(StateHash, CheckpointsFoldInOrder)
{
    Engine engine;
    Node* node = Node::Create("Moving");
    StateHash oneThenTwo;
    StateHash twoThenOne;
    node->SetPosition({1.0f, 0.0f, 0.0f});
    oneThenTwo.AddWorld();
    node->SetPosition({2.0f, 0.0f, 0.0f});
    oneThenTwo.AddWorld();
    // The node still stands at x = 2 from the step above.
    twoThenOne.AddWorld();
    node->SetPosition({1.0f, 0.0f, 0.0f});
    twoThenOne.AddWorld();
    EXPECT_NE(oneThenTwo.Value(), twoThenOne.Value());
}

// The label is given no RectTransform of its own, only a parent that has one, so the whole subtree
// has to be left out.
TEST(StateHash, LeavesTheUserInterfaceOut)
{
    Engine engine;
    Node::Create("World");
    Node* panel = Node::Create("Panel");
    panel->AddComponent<RectTransform>();
    Node* label = Node::Create("Label");
    label->SetParent(panel, false);
    const std::uint64_t before = HashOfWorld();
    label->SetLocalPosition({40.0f, 0.0f, 0.0f});
    EXPECT_EQ(HashOfWorld(), before);
}
