/*
 * Loads prefabs from a small set of test assets and checks that UIAnimator works when built from
 * data rather than code. One test plays a state of a sound prefab, the other compares the
 * validation errors of a broken one.
 */
#include "core/UIAnimator.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

using namespace platform;
using VXCore::UI::UIAnimator;

namespace
{
// The resource root is global, so the test assets are installed for the lifetime of this object
// and the real ones restored even if an assertion leaves the test early.
struct ToggleAssets
{
    ToggleAssets()
    {
        Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/core/uianimator/assets");
    }
    ~ToggleAssets()
    {
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
};
} // namespace

TEST(UIAnimatorData, TemplateStatesPlayThroughTheNodesAnimator)
{
    ToggleAssets assets;
    Engine engine;
    Node* toggle = Resources::Instantiate("Prefabs/Toggle");
    ASSERT_NE(toggle, nullptr);
    auto* ui = toggle->GetComponent<UIAnimator>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetAnimator(), toggle->GetComponent<Animator>());
    ASSERT_EQ(ui->GetAnimationList().size(), 2u);
    EXPECT_TRUE(ui->GetAnimationList()[1].isPositionRelative);

    int calls = 0;
    ui->PlayAnimation("SlideOn", Callback<>::Lambda([&] { ++calls; }));
    // The first-frame advance of 0.02 s comes before the frame's own.
    engine.Tick(0.125f);
    EXPECT_EQ(ui->GetCurrentAnim(), "SlideOn");
    EXPECT_NEAR(toggle->LocalPosition().x, 10.29f, 1e-5f);
    EXPECT_FLOAT_EQ(toggle->LocalPosition().y, 4.0f);
    // These three frames bring the played time from 0.145 s to 0.52 s, by which the state has
    // finished and called back.
    engine.Tick(0.125f);
    engine.Tick(0.125f);
    engine.Tick(0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(toggle->LocalPosition(), Vector3(11, 4, 0));
}

TEST(UIAnimatorData, ValidationReportsStatesTheAnimatorLacksAndMissingAnimators)
{
    ToggleAssets assets;
    Engine engine;
    std::vector<std::string> errors = NodeBuilder::ValidateAll();
    const std::vector<std::string> expected = {
        "Resources/Prefabs/BrokenToggle.json: node 'BrokenToggle', component 'UIAnimator', field "
        "'m_animStates[1].animationName': the animator's controller Animations/Button has no state named \"SlideOff\"",
        "Resources/Prefabs/BrokenToggle.json: node 'BrokenToggle/Label', component 'UIAnimator', field 'm_animator': "
        "no animator: set m_animator or put an Animator on the same node",
    };
    // The whole list is compared, so the intact Toggle prefab must not add an error.
    EXPECT_EQ(errors, expected);
}
