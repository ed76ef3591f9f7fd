/*
 * Checks the gameplay templates in two ways: by the validator's report, and by letting placed
 * templates play out in a running scene. The validator runs once on the shipped assets, where any
 * problem is a failure, and once on a deliberately broken set, where a list of problems must turn
 * up. The remaining tests put templates side by side, step time, and read the outcome from log
 * counts, win and loss counters and node positions.
 */
#include "GameplayTestScene.h"

#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"

#include <algorithm>

using platform::Vector3;

namespace
{
class TemplateContract : public GameplayTestScene
{
  protected:
    // A template that fails to load is recorded as a failure, but the test runs on and gets null
    // back. Callers use the result straight away, so the path has to name an existing template.
    platform::Node* Place(const std::string& path, Vector3 position)
    {
        platform::Node* node = platform::Resources::Instantiate(path);
        EXPECT_NE(node, nullptr) << path;
        if (node)
            node->SetPosition(position);
        return node;
    }

    // Both fragments must stand in the same line: a place named in one problem and a rule named in
    // another do not add up to a match.
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    }
};
} // namespace

TEST_F(TemplateContract, ShippedGameplayTemplatesKeepTheContract)
{
    const auto problems = platform::NodeBuilder::ValidateAll();
    // One failure per problem, so a single run lists everything that has to be mended.
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
}

TEST_F(TemplateContract, BrokenTemplatesAreReportedByFileNodeComponentAndField)
{
    // ValidateAll takes no path and works on the current root, so the root has to be switched
    // first.
    ASSERT_TRUE(platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/gameplay/assets"));
    const auto problems = platform::NodeBuilder::ValidateAll();
    // Rows may share a place and differ in the rule, since one component can break several at
    // once. 'PinLevel/Makeshift' has to be reported for its trigger, its size, its centre and its
    // move distance, among others. A row without a file name matches that place in whichever file
    // reports it.
    const struct
    {
        const char* where;
        const char* what;
    } expected[] = {
        {"Broken/Character.json: node 'Character', component 'Person', field 'm_headCollider'",
         "'Character/Skull' must be on the layer \"Person\""},
        {"component 'Person', field 'm_headCollider'", "named \"Head\""},
        {"component 'Person', field 'm_headTop'", "must be set"},
        {"component 'Person', field 'm_animator'", "must be set"},
        {"component 'RagdollController', field 'm_rigidbodies[0]'", "kinematic"},
        {"node 'Props/Pin', component 'Key'", "tagged \"Key\""},
        {"node 'Props/Pin', component 'Key'", "collider"},
        {"node 'Props/Pin', component 'Key', field 'm_animCurve'", "must be set"},
        {"node 'Props/Bomb', component 'BombController'", "rigid body"},
        {"node 'Props/Bomb', component 'BombController'", "ExplosionEffectController"},
        {"node 'Props/Rock', component 'RockSpawner', field 'm_rockModel'", "must be set"},
        {"node 'Props/Blast', component 'ExplosionEffectController', field 'm_fluidForceObj'", "must be set"},
        {"node 'Props/Goo', component 'FluidEmitter'", "tagged \"Water\" or \"Lava\""},
        {"Broken/LooseCoin.json: node 'Coin', component 'CoinController'", "holder"},
        {"Broken/LooseSpikes.json: node 'Spikes'", "parent"},
        {"Broken/LooseSpikes.json: node 'Spikes'", "collider"},
        {"node 'PinLevel/PastTheEdge', component 'Key'", "whole inside the game area"},
        {"node 'PinLevel/Gate', component 'Key', field 'm_handle'", "lies over the shaft of 'PinLevel/PastTheEdge'"},
        {"node 'PinLevel/Gate', component 'Key', field 'm_handle'", "overlaps the handle of 'PinLevel/Twin'"},
        {"node 'PinLevel/Makeshift', component 'Key', field 'm_handle'", "must be a trigger"},
        {"node 'PinLevel/Makeshift', component 'Key', field 'm_handle'", "(48 px across at 540x960)"},
        {"node 'PinLevel/Makeshift', component 'Key', field 'm_handle'", "centred on the drawn ring"},
        {"node 'PinLevel/Makeshift', component 'Key', field 'm_moveDistance'", "to leave its place"},
        {"node 'PinLevel/Makeshift', component 'Key'", "one size and centre"},
        {"node 'PinLevel/Handleless', component 'Key', field 'm_handle'", "needs its handle"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(AnyContains(problems, e.where, e.what)) << e.where << " / " << e.what;
    // Printed only after a miss, so that the actual wording can be compared with the expected
    // fragments.
    if (HasFailure())
        for (const std::string& problem : problems)
            ADD_FAILURE() << "reported: " << problem;
}

TEST_F(TemplateContract, TheMaleTemplateWalksToTheDoorTemplateAndCompletesTheLevel)
{
    StartFlow();
    Place("Prefabs/Gameplay/Wall", {0, -1.25f, 0})->SetLocalScale({8, 1, 1});
    platform::Node* male = Place("Prefabs/Gameplay/Male", {-2, 0, 0});
    Place("Prefabs/Gameplay/Door", {2, 0, 0});
    Seconds(0.3f);
    // Exactly one line after 0.3 s: the walk is announced when it begins, not again on each frame.
    EXPECT_EQ(LogCount("Walking towards: Door"), 1u);
    Seconds(2.0f);
    EXPECT_EQ(m_levelCompletes, 1);
    // From -2 he covers about 3 units and stops 1 short of the door at 2.
    EXPECT_NEAR(male->Position().x, 1.0f, 0.1f);
}

TEST_F(TemplateContract, TheEnemyTemplateSeesTheFemaleTemplateAndMeetsHer)
{
    UseMainScene();
    StartFlow();
    Place("Prefabs/Gameplay/Female", {-2, 0, 0});
    platform::Node* enemy = Place("Prefabs/Gameplay/Enemy", {1.5f, 0, 0});
    Seconds(0.1f);
    EXPECT_EQ(LogCount("Walking towards: Female"), 1u);
    Seconds(2.5f);
    EXPECT_EQ(m_gameOvers, 1);
    // She was placed at x = -2, so adding 2 gives the enemy's distance from that spot: 3.5 at
    // first, at most 1 once they have met.
    EXPECT_LE(enemy->Position().x + 2.0f, 1.0f);
}

TEST_F(TemplateContract, ABlastThrowsTheCharacterTemplateAsARagdoll)
{
    Place("Prefabs/Gameplay/Wall", {0, -1.25f, 0})->SetLocalScale({8, 1, 1});
    platform::Node* female = Place("Prefabs/Gameplay/Female", {1, 0, 0});
    platform::Node* bomb = Place("Prefabs/Gameplay/Bomb", {-0.5f, 3, 0});
    // The bomb is destroyed during the run, so a plain pointer would dangle by the time it is
    // checked.
    platform::Weak<platform::Node> bombAlive(bomb);
    Seconds(1.5f);
    EXPECT_EQ(LogCount("Exploded"), 1u) << "the bomb fell onto the floor and went off";
    EXPECT_FALSE(bombAlive) << "and was removed when its animation ended";
    auto* torso = female->Find("Model/Torso")->GetComponent<platform::Rigidbody>();
    // The hand-over to the ragdoll shows in two places: the torso is now moved by physics, and the
    // capsule that stood for the whole character is off.
    EXPECT_FALSE(torso->IsKinematic());
    EXPECT_FALSE(female->GetComponent<platform::CapsuleCollider>()->IsEnabled());
    // The bomb came down on her left, at x = -0.5, so the throw must carry the torso to the right
    // of her starting x of 1.
    EXPECT_GT(female->Find("Model/Torso")->Position().x, 1.2f) << "thrown away from the blast";
}

TEST_F(TemplateContract, APulledPinTemplateSlidesItsLengthAndRingOutAndDisappears)
{
    platform::Node* pin = Place("Prefabs/Gameplay/PinMedium", {0, 0, 0});
    pin->SetEulerAngles({0, 0, -90}); // slides to the right
    Frames(1);
    pin->GetComponent<Key>()->RemoveKey();
    Seconds(0.6f);
    // Turned by -90 degrees, the pin's own up axis points along world +x, so the whole slide shows
    // up in x.
    EXPECT_NEAR(pin->Position().x, 3.45f, 1e-4f);
    // The pin is switched off rather than destroyed, which is why the pointer can still be asked.
    EXPECT_FALSE(pin->ActiveSelf()) << "and is gone";
}
