/*
 * Checks that destroying a component's node runs the cancel callback of each pending web image
 * request once, in the order they were added.
 */
#include "core/BaseBehaviour.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{
class Loader final : public VXCore::BaseBehaviour
{
};
}  // namespace

TEST(BaseBehaviour, DestroyingCancelsEveryOutstandingWebImageRequestOnce)
{
    Engine engine;
    std::vector<std::string> cancelled;
    Node* node = Node::Create("Avatar");
    auto& loader = node->AddComponent<Loader>();
    loader.AddWebImageRequest(Callback<>::Lambda([&] { cancelled.push_back("portrait"); }));
    // An empty callback is not kept, so three calls leave two requests pending.
    loader.AddWebImageRequest(Callback<>());
    loader.AddWebImageRequest(Callback<>::Lambda([&] { cancelled.push_back("badge"); }));
    EXPECT_EQ(loader.PendingWebImageRequests(), 2u);
    Destroy(node);
    engine.Tick(0.25f);
    EXPECT_EQ(cancelled, (std::vector<std::string>{"portrait", "badge"}));
}
