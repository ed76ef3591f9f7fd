/*
 * Tests how the enemy dies, walks and ends a level. Fluid contacts are handed to it as hand-made
 * reports, while walking and timing run through ticked frames, and the outcome is read from
 * counters of completed levels, lost games and disabled input. Those counters move only in the
 * main scene with the flow started, so the tests about winning and losing set up both before they
 * create characters.
 */
#include "GameplayTestScene.h"

using platform::Vector3;

namespace
{
class BadGuyRules : public GameplayTestScene
{
  protected:
    // A character has gone limp when physics moves its limb and the upright body's collider is
    // off. Both are needed: with the collider still on, the limbs would have it in their way.
    static bool Ragdolled(const CharacterParts& c)
    {
        return !c.limbBody->IsKinematic() && !c.base->IsEnabled();
    }
};
} // namespace

TEST_F(BadGuyRules, LavaAtTheBodyKillsAtOnceAndCompletesTheLevelInTheMainScene)
{
    UseMainScene();
    StartFlow();
    Enemy enemy = MakeEnemy({0, 0, 0});
    TestFluidReport report;
    report.Water(enemy.base); // water at the body is ignored
    report.Lava(enemy.base);
    enemy.badGuy->OnHit(report);
    EXPECT_FALSE(enemy.badGuy->IsAlive());
    EXPECT_TRUE(Ragdolled(enemy));
    EXPECT_EQ(LogCount("enemy dead"), 1u);
    EXPECT_EQ(m_levelCompletes, 1);
}

TEST_F(BadGuyRules, ASecondUnderWaterDrownsSilentlyAndCompletesTheLevel)
{
    UseMainScene();
    StartFlow();
    Enemy enemy = MakeEnemy({0, 0, 0});
    // 58 frames at 1/60 s are about 0.97 s, just short of the second that drowns. The four frames
    // below bring it to 62, about 1.03 s.
    for (int i = 0; i < 58; ++i)
    {
        TestFluidReport report;
        report.Water(enemy.headCollider);
        enemy.badGuy->OnHit(report);
        Frames(1);
    }
    EXPECT_EQ(m_levelCompletes, 0);
    for (int i = 0; i < 4; ++i)
    {
        TestFluidReport report;
        report.Water(enemy.headCollider);
        enemy.badGuy->OnHit(report);
        Frames(1);
    }
    EXPECT_TRUE(Ragdolled(enemy));
    EXPECT_EQ(enemy.badGuy->Cause(), DeathCause::DROWNED);
    EXPECT_EQ(m_levelCompletes, 1);
    EXPECT_EQ(LogCount("enemy dead"), 0u) << "drowning writes no death line";
}

TEST_F(BadGuyRules, OutsideTheMainSceneDeathsCompleteNothing)
{
    StartFlow();
    Enemy enemy = MakeEnemy({0, 0, 0});
    TestFluidReport report;
    report.Lava(enemy.base);
    enemy.badGuy->OnHit(report);
    EXPECT_TRUE(Ragdolled(enemy));
    EXPECT_EQ(m_levelCompletes, 0);
}

TEST_F(BadGuyRules, AnExplosionKnocksItOverWithoutEndingTheLevel)
{
    UseMainScene();
    StartFlow();
    Enemy enemy = MakeEnemy({0, 0, 0});
    enemy.badGuy->EnableAndAddForce({20, 0, 0});
    Seconds(2.0f);
    EXPECT_TRUE(Ragdolled(enemy));
    // Counters only go up, so a sum of zero means that none of the three has moved.
    EXPECT_EQ(m_levelCompletes + m_gameOvers + m_inputDisables, 0);
}

TEST_F(BadGuyRules, ItWalksToAFriendInViewAndFailsTheLevelOnArrival)
{
    UseMainScene();
    StartFlow();
    MakePerson({-4, 0, 0}, PersonType::FEMALE, "Heroine");
    Enemy enemy = MakeEnemy({0, 0, 0});
    Frames(1);
    EXPECT_EQ(LogCount("Walking towards: Heroine"), 1u) << "the enemy looks every frame";
    int arrivalFrame = -1;
    // Ends at the frame that disables input, or after 200 frames if the enemy never arrives, so a
    // failure cannot hang the test.
    for (int frame = 0; frame < 200 && m_inputDisables == 0; ++frame)
    {
        Frames(1);
        arrivalFrame = frame;
    }
    ASSERT_EQ(m_inputDisables, 1);
    // The friend stands at x = -4, so x + 4 is the distance left to her.
    EXPECT_LE(enemy.root->Position().x + 4.0f, 1.0f) << "it stops within 1.0 of the friend";
    EXPECT_NEAR(enemy.root->EulerAngles().y, 90.0f, 1e-3f);
    // More than 60 frames for the 3 units shows that it walked there instead of jumping.
    EXPECT_GT(arrivalFrame, 60);
    // The game over follows about a second after input is disabled.
    Seconds(1.05f);
    EXPECT_EQ(m_gameOvers, 1);
    EXPECT_EQ(m_screenAtGameOver, "GameOverScreen");
}

TEST_F(BadGuyRules, AFriendlyHeadIsAValidTarget)
{
    MakeEnemy({0, 0, 0});
    // A plain box on the Person layer, without any character component: the layer is enough to
    // make it a target.
    platform::Node* head = Wall({2, 0, 0}, {0.4f, 0.4f, 1}, "Head");
    head->layer = Layer("Person");
    Frames(2);
    EXPECT_EQ(LogCount("Walking towards: Head"), 1u);
}

TEST_F(BadGuyRules, AWallBetweenKeepsItWhereItStands)
{
    MakePerson({3, 0, 0}, PersonType::FEMALE);
    Wall({1.5f, 0, 0}, {0.2f, 3, 1});
    Enemy enemy = MakeEnemy({0, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(enemy.root->Position(), Vector3(0, 0, 0));
    // An empty log shows that no target was ever picked, not just that the enemy failed to move.
    EXPECT_EQ(m_log->Lines().size(), 0u);
}

TEST_F(BadGuyRules, ADefeatedEnemyKeepsWalkingButNeitherFailsNorWinsAgain)
{
    UseMainScene();
    StartFlow();
    Enemy enemy = MakeEnemy({0, 0, 0});
    // Hides the friend until the enemy has been defeated; without the wall it could set off before
    // the lava reaches it.
    platform::Node* wall = Wall({1.5f, 0, 0}, {0.2f, 3, 1});
    MakePerson({3, 0, 0}, PersonType::FEMALE);
    TestFluidReport report;
    report.Lava(enemy.base);
    enemy.badGuy->OnHit(report);
    EXPECT_EQ(m_levelCompletes, 1);
    platform::DestroyImmediate(wall);
    enemy.badGuy->OnHit(report); // still in the lava
    // Long enough to cover 3 units and for a game over to follow, if the arrival still counted.
    Seconds(2.5f);
    EXPECT_EQ(m_levelCompletes, 1);
    EXPECT_EQ(m_gameOvers, 0) << "the body's arrival does not lose the won level";
}
