/*
 * Checks the rules of a friendly character: what kills it and with which cause, what it looks at,
 * when it walks to a target, and how death or arrival reaches the game flow. Fluid contacts are
 * handed straight to OnHit as hand-written reports, while spikes, sight and walking mostly come
 * from real nodes and ticking frames. Deaths lead to a game over only in the scene made by
 * UseMainScene, and winning needs StartFlow; both come before the character is made. Tests that
 * run a table of cases destroy their actors and tick a frame before the next one.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/CharacterLookout.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"

using platform::Vector3;

namespace
{
class PersonRules : public GameplayTestScene
{
  public:
    // Public because the case tables below hold plain functions that get a PersonRules reference,
    // through which the protected Frames cannot be called.
    void Step()
    {
        Frames(1);
    }

  protected:
    // One solver step with the head under water, then a frame.
    void HeadUnder(Character& c, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // A new report per frame stands for one solver step; contacts do not carry over from
            // one frame to the next.
            TestFluidReport report;
            report.Water(c.headCollider);
            c.person->OnHit(report);
            Frames(1);
        }
    }

    static bool Ragdolled(const CharacterParts& c)
    {
        // Both signs are needed: the limb has been handed to physics and the base capsule no
        // longer holds the body up.
        return !c.limbBody->IsKinematic() && !c.base->IsEnabled();
    }
};
} // namespace

TEST_F(PersonRules, ABrokenStretchUnderWaterRestartsTheDrowningTimer)
{
    Character hero = MakePerson({0, 0, 0});
    HeadUnder(hero, 54); // 0.9 s
    EXPECT_FALSE(Ragdolled(hero));
    // A report without contacts means that the head is out of the water, which sets the drowning
    // time back to zero.
    TestFluidReport dry;
    hero.person->OnHit(dry);
    Frames(1);
    // Together with the first stretch this makes 1.85 s under water, so surviving it proves that
    // the timer started again.
    HeadUnder(hero, 57); // 0.95 s: another almost full second
    EXPECT_FALSE(Ragdolled(hero));
    // Now 62 frames in a row, about 1.03 s, which is past the limit of one second.
    HeadUnder(hero, 5);
    EXPECT_TRUE(Ragdolled(hero));
    EXPECT_EQ(hero.person->Cause(), DeathCause::DROWNED);
    // One line for each report with the head under, 54 + 57 + 5 = 116. The last one is included,
    // so the character was still alive when it arrived.
    EXPECT_EQ(LogCount("Drowning"), 54u + 62u);
    // Drowning ragdolls the character without the line that lava at the body writes.
    EXPECT_EQ(LogCount("Dead"), 0u);
}

TEST_F(PersonRules, FluidAtTheHeadAndLavaAtTheBody)
{
    struct Case
    {
        const char* name;
        // Builds the step's report for the character.
        void (*fill)(TestFluidReport&, const Character&);
        // Checked right after OnHit with no frame in between, so a delayed death such as drowning
        // counts as false here.
        bool diesAtOnce;
        bool under;
    };
    const Case cases[] = {
        {"lava at the head drowns only", [](TestFluidReport& r, const Character& c) { r.Lava(c.headCollider); }, false,
         true},
        {"lava at the body kills", [](TestFluidReport& r, const Character& c) { r.Lava(c.base); }, true, false},
        {"water at the body does nothing", [](TestFluidReport& r, const Character& c) { r.Water(c.base); }, false,
         false},
        {"head contact listed first wins",
         [](TestFluidReport& r, const Character& c) {
             // The first contact that matters decides the step: with the head listed first, the
             // lava behind it is not acted on and the character survives. The next case swaps the
             // order and he dies.
             r.Water(c.headCollider);
             r.Lava(c.base);
         },
         false, true},
        {"body lava listed first wins",
         [](TestFluidReport& r, const Character& c) {
             r.Lava(c.base);
             r.Water(c.headCollider);
         },
         true, false},
        {"0.001 away is no contact",
         [](TestFluidReport& r, const Character& c) { r.Touch(c.base, FluidKind::LAVA, 0.001f); }, false, false},
        {"just under 0.001 counts",
         [](TestFluidReport& r, const Character& c) { r.Touch(c.base, FluidKind::LAVA, 0.00099f); }, true, false},
        {"penetrating counts", [](TestFluidReport& r, const Character& c) { r.Touch(c.base, FluidKind::LAVA, -0.02f); },
         true, false},
        {"an unknown collider is skipped",
         [](TestFluidReport& r, const Character& c) {
             // Null becomes an id that resolves to nothing. The scan must go on to the next
             // contact, so the water at the head still counts.
             r.Lava(nullptr);
             r.Water(c.headCollider);
         },
         false, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Lines from the previous case would otherwise be added to the count of "Dead".
        m_log->Clear();
        Character hero = MakePerson({0, 0, 0});
        TestFluidReport report;
        test.fill(report, hero);
        hero.person->OnHit(report);
        EXPECT_EQ(Ragdolled(hero), test.diesAtOnce);
        EXPECT_EQ(hero.person->IsAlive(), !test.diesAtOnce);
        EXPECT_EQ(hero.person->IsDrowning(), test.under);
        EXPECT_EQ(LogCount("Dead"), test.diesAtOnce ? 1u : 0u);
        // Destruction takes effect with the frame that follows, so the next hero does not stand
        // inside the old one.
        platform::Destroy(hero.root);
        Frames(1);
    }
}

TEST_F(PersonRules, LavaAtTheHeadDrownsAfterOneSecond)
{
    Character hero = MakePerson({0, 0, 0});
    // 58 frames are about 0.97 s, just short of the limit; the four after them bring it to about
    // 1.03 s. Lava at the head follows the same clock as water.
    for (int i = 0; i < 58; ++i)
    {
        TestFluidReport report;
        report.Lava(hero.headCollider);
        hero.person->OnHit(report);
        Frames(1);
    }
    EXPECT_FALSE(Ragdolled(hero));
    for (int i = 0; i < 4; ++i)
    {
        TestFluidReport report;
        report.Lava(hero.headCollider);
        hero.person->OnHit(report);
        Frames(1);
    }
    EXPECT_TRUE(Ragdolled(hero));
}

TEST_F(PersonRules, ADeadCharacterIgnoresReportsAndItsDrowningFlagClears)
{
    Character hero = MakePerson({0, 0, 0});
    TestFluidReport lava;
    lava.Lava(hero.base);
    hero.person->OnHit(lava);
    TestFluidReport head;
    head.Water(hero.headCollider);
    // The character is already dead, so the report is dropped before the drowning flag is set or a
    // line is logged.
    hero.person->OnHit(head);
    EXPECT_FALSE(hero.person->IsDrowning());
    EXPECT_EQ(LogCount("Drowning"), 0u);
}

TEST_F(PersonRules, DeathsOutsideTheMainSceneStartNoFailureSequence)
{
    Character hero = MakePerson({0, 0, 0});
    TestFluidReport report;
    report.Lava(hero.base);
    hero.person->OnHit(report);
    // Longer than the one-second delay of the failure sequence, so a game over started by mistake
    // would show.
    Seconds(1.5f);
    EXPECT_EQ(m_inputDisables, 0);
    EXPECT_EQ(m_gameOvers, 0);
}

TEST_F(PersonRules, InTheMainSceneADeathDisablesInputAndEndsInGameOverOneSecondLater)
{
    // The scene has to be active before the manager and the hero are created, so that the death
    // counts as one in the main scene.
    UseMainScene();
    StartFlow();
    Character hero = MakePerson({0, 0, 0});
    TestFluidReport report;
    report.Lava(hero.base);
    hero.person->OnHit(report);
    // Input is cut in the same call as the death, before a frame has passed; the game over follows
    // between 0.9 s and 1.1 s later.
    EXPECT_EQ(m_inputDisables, 1);
    Seconds(0.9f);
    EXPECT_EQ(m_gameOvers, 0);
    Seconds(0.2f);
    EXPECT_EQ(m_gameOvers, 1);
    EXPECT_EQ(m_screenAtGameOver, "GameOverScreen");
}

TEST_F(PersonRules, SpikeTrapWithinReachAboveTheHeadKills)
{
    struct Case
    {
        const char* name;
        // 0.3 kills and 0.5 does not, so the reach ends somewhere between the two.
        float nodeAboveHeadTop; // the spike trap node's height over the head top
        const char* tag;
        bool dies;
    };
    const Case cases[] = {
        {"a spike trap node 0.3 above", 0.3f, "SpikeTrap", true},
        {"a spike trap node 0.5 above", 0.5f, "SpikeTrap", false},
        {"something else 0.3 above", 0.3f, "Untagged", false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_log->Clear();
        Character hero = MakePerson({0, 0, 0});
        // The collider reaches down close to the head; only its node's position is measured.
        platform::Node* trap = platform::Node::Create("Spikes");
        trap->tag = test.tag;
        trap->SetPosition(hero.headTop->Position() + Vector3(0, test.nodeAboveHeadTop, 0));
        auto& box = trap->AddComponent<platform::BoxCollider>();
        box.m_size = {1.0f, 0.2f, 1.0f};
        // The offset cancels the node's height. Whatever the case, the box is centred 0.15 above
        // the head top and its underside is 0.05 above it, so the node's own position is the one
        // thing that differs.
        box.m_center = {0, -test.nodeAboveHeadTop + 0.15f, 0};
        Frames(2);
        EXPECT_EQ(Ragdolled(hero), test.dies);
        EXPECT_EQ(LogCount("Dead"), test.dies ? 1u : 0u) << "outside the main scene the death is logged";
        platform::Destroy(hero.root);
        platform::Destroy(trap);
        Frames(1);
    }
}

TEST_F(PersonRules, AFallingSpikeTrapTouchingTheBodyKillsWithoutALogLine)
{
    Character hero = MakePerson({0, 0, 0});
    platform::Node* trap = platform::Node::Create("Spikes");
    trap->tag = "SpikeTrap";
    trap->SetPosition({0.9f, 0.0f, 0});
    trap->AddComponent<platform::BoxCollider>().m_size = {0.6f, 0.3f, 1.0f};
    // The trap's left edge starts at x 0.6 and the capsule reaches to 0.3. At 3 units a second the
    // gap closes in about 0.1 s, well within the second that is simulated.
    trap->AddComponent<platform::Rigidbody>().SetVelocity({-3, 0, 0});
    // Without gravity the trap keeps its height and meets the body from the side, not the head
    // from above.
    trap->GetComponent<platform::Rigidbody>()->m_useGravity = false;
    Seconds(1.0f);
    EXPECT_TRUE(Ragdolled(hero));
    EXPECT_EQ(LogCount("Dead"), 0u);
}

TEST_F(PersonRules, AnEnemyInClearViewScaresTheCharacterOnce)
{
    // A female character does not walk to targets, so her animation changes here only through
    // fear.
    Character hero = MakePerson({0, 0, 0}, PersonType::FEMALE);
    platform::Node* wall = Wall({-1.5f, 0, 0}, {0.2f, 3, 1});
    MakeEnemy({-3, 0, 0});
    Frames(3);
    // Looks at the incoming state too, so that a blend towards the scared state just starting
    // would also fail the test.
    EXPECT_NE(IncomingOrCurrent(*hero.animator), Person::ANIM_ANIM_FRIENDLY_SCARED);
    platform::DestroyImmediate(wall);
    Frames(3);
    EXPECT_EQ(hero.animator->GetCurrentAnim(), Person::ANIM_ANIM_FRIENDLY_SCARED);
}

TEST_F(PersonRules, AFemaleNeverWalksEvenWithAClearViewOfADoor)
{
    Character heroine = MakePerson({0, 0, 0}, PersonType::FEMALE);
    Door({2, 0, 0});
    Seconds(2.0f);
    // Compared exactly: not even a small step is allowed. The empty log shows that no walk was
    // announced either.
    EXPECT_EQ(heroine.root->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(m_log->Lines().size(), 0u);
}

TEST_F(PersonRules, TheNearestTargetInViewWinsAndTiesGoRight)
{
    struct Case
    {
        const char* name;
        float doorX;
        float otherX; // another friendly character
        const char* expected;
    };
    // The sides and distances vary so that neither "right first" nor "doors first" alone explains
    // the results: at 10 against 3 the left target wins, at 2 against 3 the right one, and at 3
    // against 3 the right one again.
    const Case cases[] = {
        {"door far right, character near left", 10.0f, -3.0f, "Walking towards: Heroine"},
        {"door near right, character far left", 2.0f, -3.0f, "Walking towards: Door"},
        {"equal distances", 3.0f, -3.0f, "Walking towards: Door"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_log->Clear();
        platform::Node* door = Door({test.doorX, 0, 0});
        // She is female so that she stays where she is and does not set off for the door herself.
        Character heroine = MakePerson({test.otherX, 0, 0}, PersonType::FEMALE, "Heroine");
        Character hero = MakePerson({0, 0, 0});
        Seconds(0.3f);
        EXPECT_EQ(LogCount(test.expected), 1u);
        for (platform::Node* n : {door, heroine.root, hero.root})
            platform::Destroy(n);
        Frames(1);
    }
}

TEST_F(PersonRules, AWallBlocksTheViewUntilItGoes)
{
    Character hero = MakePerson({0, 0, 0});
    platform::Node* wall = Wall({1, 0, 0}, {0.2f, 3, 1});
    Door({3, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(m_log->Lines().size(), 0u);
    // Removed at once, not at the end of the frame, so the following look-out already has a clear
    // view.
    platform::DestroyImmediate(wall);
    Seconds(0.3f);
    EXPECT_EQ(LogCount("Walking towards: Door"), 1u);
    EXPECT_EQ(hero.animator->GetCurrentAnim(), Person::ANIM_ANIM_FRIENDLY_WALK);
}

TEST_F(PersonRules, AHeadAsTheNearestTargetStartsNoWalkUntilALaterLookOut)
{
    MakePerson({0, 0, 0});
    // A head-named collider on the character layer in the way, and a door farther off on the other side.
    platform::Node* head = Wall({-1.5f, 0, 0}, {0.4f, 0.4f, 1}, "Head");
    // On this layer the box counts as a possible target and is not just an obstacle. At 1.5
    // against 3 it is nearer than the door and is chosen.
    head->layer = Layer("Person");
    Door({3, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(m_log->Lines().size(), 0u) << "no walk, even with a door in view";
    platform::DestroyImmediate(head);
    // 0.26 s rounds to 16 frames, which is enough for one more look-out.
    Seconds(0.26f);
    EXPECT_EQ(LogCount("Walking towards: Door"), 1u) << "the next look-out tries again";
}

TEST_F(PersonRules, TheWalkArrivesOneFrameLateAndThenCompletesTheLevel)
{
    StartFlow();
    Character hero = MakePerson({0, 0, 0});
    Door({3, 0, 0});
    std::vector<Vector3> path;
    // The cap of 200 frames, about 3.3 s, ends the loop if the walk never arrives; the assertion
    // below then reports it.
    for (int frame = 0; frame < 200 && m_levelCompletes == 0; ++frame)
    {
        Frames(1);
        path.push_back(hero.root->Position());
    }
    ASSERT_EQ(m_levelCompletes, 1);
    ASSERT_GE(path.size(), 3u);
    // How far one frame of walking moves the character; the last move must still be a whole step
    // and not be cut short at the door.
    const float step = CharacterLookout::WALK_SPEED * DT;
    const size_t n = path.size();
    // Positions are recorded after each frame, so the last two entries are the arrival and the
    // frame that completes the level.
    EXPECT_EQ(path[n - 1], path[n - 2]) << "the frame that completes the level moves nothing";
    // The last move started within 1.0 of the door; the move before it started outside.
    EXPECT_LE(3.0f - path[n - 3].x, 1.0f);
    EXPECT_GT(3.0f - path[n - 4].x, 1.0f);
    EXPECT_NEAR(path[n - 2].x - path[n - 3].x, step, 1e-5f);
    EXPECT_EQ(IncomingOrCurrent(*hero.animator), Person::ANIM_ANIM_FIENDLY_WIN) << "and cheers";
    // Angles read back in the range 0 to 360, so a yaw of -90 appears as 270.
    EXPECT_NEAR(hero.root->EulerAngles().y, 270.0f, 1e-3f) << "yaw -90 while walking right";
}

TEST_F(PersonRules, ACharacterThatDiesOnItsWayStopsWalkingWinsNothingAndFailsOnce)
{
    UseMainScene();
    StartFlow();
    Character hero = MakePerson({0, 0, 0});
    Door({-2.5f, 0, 0});
    Seconds(0.3f);
    ASSERT_EQ(LogCount("Walking towards: Door"), 1u);
    TestFluidReport report;
    report.Lava(hero.base);
    hero.person->OnHit(report);
    const Vector3 fallen = hero.root->Position();
    // From here three more causes hit the dead character: lava again, a blast and spikes. None may
    // replace the recorded cause or start a second failure.
    hero.person->OnHit(report); // the body is still in the lava a step later
    hero.person->EnableAndAddForce({0, 5, 0});
    platform::Node* spikes = Wall({0, 0, 0}, {0.2f, 0.2f, 1}, "Spikes");
    spikes->tag = "SpikeTrap";
    platform::Collision touch;
    touch.node = spikes;
    // Delivers the contact directly, without waiting for physics, since the ragdolled body has its
    // base collider switched off.
    platform::Lifecycle::CollisionEnter(*hero.person, touch);
    // Covers the one-second delay with time to spare, so a second game over or a late win would be
    // counted.
    Seconds(3.5f);
    EXPECT_EQ(hero.root->Position(), fallen) << "the walk ended with the death";
    EXPECT_EQ(hero.person->Cause(), DeathCause::BURNED) << "the first death stands";
    EXPECT_EQ(LogCount("Dead"), 1u);
    EXPECT_EQ(m_levelCompletes, 0);
    EXPECT_EQ(m_gameOvers, 1);
    EXPECT_EQ(m_causeAtGameOver, DeathCause::BURNED);
}

TEST_F(PersonRules, EveryDeathPathGoesThroughTheDeathStepWithItsCause)
{
    struct Case
    {
        const char* name;
        // Plain function pointers, so the functions capture nothing; the fixture is passed in for
        // the cases that have to step frames.
        void (*kill)(PersonRules&, Character&);
        DeathCause cause;
    };
    const Case cases[] = {
        {"lava at the body",
         [](PersonRules&, Character& c) {
             TestFluidReport r;
             r.Lava(c.base);
             c.person->OnHit(r);
         },
         DeathCause::BURNED},
        {"a second under water",
         [](PersonRules& scene, Character& c) {
             // 70 frames are about 1.17 s. The character drowns before the loop ends and ignores
             // the remaining reports.
             for (int i = 0; i < 70; ++i)
             {
                 TestFluidReport r;
                 r.Water(c.headCollider);
                 c.person->OnHit(r);
                 scene.Step();
             }
         },
         DeathCause::DROWNED},
        {"a blast throwing him",
         [](PersonRules&, Character& c) {
             c.person->EnableAndAddForce({3, 10, 0});
         },
         DeathCause::BLOWN_UP},
        {"spikes just above the head",
         [](PersonRules& scene, Character& c) {
             platform::Node* trap = Wall(c.headTop->Position() + Vector3(0, 0.3f, 0), {1, 0.2f, 1}, "Spikes");
             trap->tag = "SpikeTrap";
             // The node sits 0.3 above the head top, within reach, while the box is lowered to
             // cover 0.05 to 0.25 above it and so does not touch the head top.
             trap->GetComponent<platform::BoxCollider>()->m_center = {0, -0.15f, 0};
             scene.Step();
         },
         DeathCause::SPIKED},
    };
    UseMainScene();
    StartFlow();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The counter runs on through the cases, so each one compares with its own starting value.
        const int gameOvers = m_gameOvers;
        Character hero = MakePerson({0, 0, 0}, PersonType::FEMALE);
        test.kill(*this, hero);
        EXPECT_FALSE(hero.person->IsAlive());
        EXPECT_EQ(hero.person->Cause(), test.cause);
        EXPECT_TRUE(Ragdolled(hero));
        // The game-over screen rebuilds the level, which clears the outcome for the next case.
        Seconds(1.2f);
        EXPECT_EQ(m_gameOvers, gameOvers + 1);
        EXPECT_EQ(m_causeAtGameOver, test.cause);
        // Without this reset the next case would start from a decided outcome, and its death could
        // not be told from the one before.
        EXPECT_FALSE(GameManager::Instance()->Outcome().Decided());
        platform::Destroy(hero.root);
        Frames(1);
    }
}

TEST_F(PersonRules, TouchingACoinCheers)
{
    Character hero = MakePerson({0, 0, 0}, PersonType::FEMALE);
    hero.person->CoinHit();
    // The state changes within the call, whereas the animation needs a frame before it becomes
    // current.
    EXPECT_EQ(hero.person->GetState(), Person::State::CHASE_COIN);
    Frames(1);
    EXPECT_EQ(hero.animator->GetCurrentAnim(), Person::ANIM_ANIM_FIENDLY_WIN);
}

TEST_F(PersonRules, DebugKeysRagdollAndReset)
{
    Character hero = MakePerson({0, 0, 0}, PersonType::FEMALE);
    Frames(1);
    // Taken after one frame as the resting pose. The reset must bring the limb back to exactly
    // this point, not merely stop its fall.
    const Vector3 rest = hero.limb->Position();
    platform::Input::QueueKey(platform::KeyCode::A, true);
    // Press and release are queued together, so the key goes down and up without a frame between
    // and must still be noticed.
    platform::Input::QueueKey(platform::KeyCode::A, false);
    Frames(30);
    EXPECT_TRUE(Ragdolled(hero));
    EXPECT_NE(hero.limb->Position(), rest) << "the limb falls";
    platform::Input::QueueKey(platform::KeyCode::S, true);
    Frames(1);
    EXPECT_TRUE(hero.limbBody->IsKinematic());
    EXPECT_TRUE(hero.base->IsEnabled());
    EXPECT_EQ(hero.limb->Position(), rest);
}
