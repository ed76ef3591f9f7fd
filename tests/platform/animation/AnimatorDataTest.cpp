/*
 * Tests animator controllers that come from data files rather than from code. One test plays a
 * fixture controller through an instantiated template, one feeds broken documents to the asset
 * builder and compares the exact error, and one validates the fixture folder as a whole. Together
 * they separate faults visible in a controller alone from those that appear once it is paired with
 * a node tree, such as a curve whose target does not exist.
 */
#include "AnimatorTestSupport.h"

#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace platform;

namespace
{
// Points the resources at this folder's fixtures for the test's lifetime.
struct AnimationAssets
{
    AnimationAssets()
    {
        Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/animation/assets");
    }
    ~AnimationAssets()
    {
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
};

bool AnyContains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
} // namespace

TEST(AnimatorData, ControllerAssetDrivesATemplateThroughItsTransition)
{
    // The root must point at the fixtures before anything is loaded. Declared ahead of the engine,
    // this object is destroyed after it, so the engine is gone before the normal root returns.
    AnimationAssets assets;
    Engine engine;
    Node* bomb = Resources::Instantiate("Prefabs/Bomb");
    ASSERT_NE(bomb, nullptr);
    Node* fuse = bomb->Find("Fuse");
    Animator* animator = bomb->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // An eighth of a second is exact in binary, so repeated ticks add up without rounding error at
    // the state boundaries.
    engine.Tick(0.125f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("ANIM_Bomb_Idle"));
    EXPECT_FALSE(fuse->ActiveSelf());

    // The request takes effect within the next tick, which also activates the fuse node through
    // the state's curve.
    animator->Play("ANIM_Bomb_Fuse");
    engine.Tick(0.125f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("ANIM_Bomb_Fuse"));
    EXPECT_TRUE(fuse->ActiveSelf());

    // No Play call leads here: the fuse state ends and its own transition enters the explosion,
    // where the fuse node is inactive again.
    engine.Tick(0.125f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("ANIM_Bomb_Explode"));
    EXPECT_FALSE(fuse->ActiveSelf());

    engine.Tick(0.125f);
    // A quarter of the way through the explosion the curves are sampled between keys, so scale and
    // rotation show intermediate values. Their tolerance allows for the float arithmetic involved.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.25f);
    EXPECT_NEAR(bomb->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(fuse->LocalEulerAngles().z, 22.5f, 1e-3f);
}

TEST(AnimatorData, BrokenControllerIsRefusedNamingTheField)
{
    // The error column holds the part after the prefix common to the cases, which is joined on at
    // the comparison.
    struct Case
    {
        const char* name;
        const char* document;
        const char* error;
    };
    // Each document breaks one rule, and the message must carry the full path with its indices,
    // such as m_states[1] for the second "A". In the event case 0.75 s lies beyond the clip's 0.5
    // s, and the message states the permitted range.
    const Case cases[] = {
        {"unknown next", R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A", "m_next": "B"}]})",
         "field 'm_states[0].m_next': no state named \"B\""},
        {"unknown default",
         R"({"assetType": "AnimatorController", "m_defaultState": "X", "m_states": [{"m_name": "A"}]})",
         "field 'm_defaultState': no state named \"X\""},
        {"name twice", R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A"}, {"m_name": "A"}]})",
         "field 'm_states[1].m_name': state \"A\" is named twice"},
        {"negative length",
         R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A", "m_clip": {"m_length": -1}}]})",
         "field 'm_states[0].m_clip.m_length': the length must be zero or more seconds"},
        {"event past the end",
         R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A", "m_clip": {"m_length": 0.5,
             "m_events": [{"m_time": 0.75, "m_method": "Hit"}]}}]})",
         "field 'm_states[0].m_clip.m_events[0].m_time': the time must lie within the clip (0 to 0.5 s)"},
        {"unknown property",
         R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A", "m_clip": {"m_curves": [
             {"m_property": "size", "m_curve": "linear"}]}}]})",
         "field 'm_states[0].m_clip.m_curves[0].m_property': unknown value \"size\""},
        {"curve without keys",
         R"({"assetType": "AnimatorController", "m_states": [{"m_name": "A", "m_clip": {"m_curves": [
             {"m_property": "scale", "m_curve": {"keys": []}}]}}]})",
         "field 'm_states[0].m_clip.m_curves[0].m_curve': the curve has no keys"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        // The document is parsed from the string above; the path passed in is what the message has
        // to start with.
        auto asset = NodeBuilder::BuildAsset("Resources/Animations/Broken.json", Json::parse(c.document), errors);
        EXPECT_EQ(asset, nullptr);
        // Fatal because errors[0] is read next. Exactly one entry also shows that a single fault
        // is not reported twice.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0],
                  std::string("Resources/Animations/Broken.json: component 'AnimatorController', ") + c.error);
    }
}

TEST(AnimatorData, ValidationReportsCurvesThatReachNoNodeOrNoColour)
{
    AnimationAssets assets;
    Engine engine;
    std::vector<std::string> errors = NodeBuilder::ValidateAll();
    // Common start of both messages. It names the prefab that uses the controller, since the same
    // controller could be valid on a different node tree.
    const std::string where = "Resources/Prefabs/BrokenAnimator.json: node 'BrokenAnimator', component 'Animator', "
                              "field 'm_controller': Animations/Stray state 'Blink' animates ";
    EXPECT_TRUE(AnyContains(errors, where + "'Missing', which is not a node below the animator"));
    EXPECT_TRUE(AnyContains(errors, where + "the colour of 'BrokenAnimator', which has no component with a colour"));
    // The exact count shows that the remaining fixtures validate without complaint.
    EXPECT_EQ(errors.size(), 2u);
}
