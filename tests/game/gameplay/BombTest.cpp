/*
 * Tests the bomb and the controller that applies its blast. A bomb goes off through a contact, a
 * hard landing, or a fuse lit by lava, and enough unbroken water defuses it; the blast itself
 * comes from an effect controller on the bomb's parent, which ignores further blasts for a short
 * dead time. Contacts and fluids are mostly handed straight to the bomb, so each rule can be tried
 * without waiting for physics. An exploded bomb destroys itself when its clip ends, so tests that
 * run past that hold weak handles.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/MatchBoxCollider.h"
#include "platform/physics/Collision.h"

using platform::Vector3;

namespace
{
// The pieces of one test bomb. The pointers are plain and dangle once the bomb has removed itself.
struct BombParts
{
    platform::Node* node = nullptr;
    BombController* bomb = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::SphereCollider* collider = nullptr;
    VXCore::UI::UIAnimator* animator = nullptr;
};

struct Effect
{
    platform::Node* node = nullptr;
    ExplosionEffectController* effect = nullptr;
    platform::Component* zone = nullptr;
};

class BombRules : public GameplayTestScene
{
  protected:
    // An effect controller with its force zone (any component stands in for the solver's zone here).
    static Effect MakeEffect(Vector3 position = Vector3(0.0f))
    {
        Effect e;
        e.node = platform::Node::Create("Blast");
        e.node->SetPosition(position);
        platform::Node* zoneNode = platform::Node::Create("ForceZone", e.node);
        e.zone = &zoneNode->AddComponent<VXGameplay::MatchBoxCollider>();
        // Off to begin with, so that finding it on later proves a blast reached it.
        e.zone->SetEnabled(false);
        e.effect = &e.node->AddComponent<ExplosionEffectController>();
        e.effect->m_fluidForceObj = e.zone;
        return e;
    }

    // A bomb under `parent` (a scene root when null) whose explosion clip lasts `explodeSeconds`.
    static BombParts MakeBomb(Vector3 position, platform::Node* parent = nullptr, bool gravity = true,
                              float explodeSeconds = 0.5f)
    {
        using namespace testing_support;
        BombParts b;
        // The node is built asleep and woken at the end, when its collider, body, clips and
        // animator are in place. Waking it earlier would start the bomb before m_animator is set.
        b.node = Sleeping("Bomb", position, parent);
        b.node->SetPosition(position);
        b.node->tag = "Bomb";
        b.node->layer = Layer("Bomb");
        b.collider = &b.node->AddComponent<platform::SphereCollider>();
        b.collider->m_radius = 0.3f;
        b.body = &b.node->AddComponent<platform::Rigidbody>();
        b.body->m_useGravity = gravity;
        AddAnimator(*b.node, Controller({State(BombController::ANIM_ANIM_BOMB_IDLE, 1.0f, {}, true),
                                         State(BombController::ANIM_ANIM_BOMB_EXPLODE, explodeSeconds)}));
        b.animator = &b.node->AddComponent<VXCore::UI::UIAnimator>();
        b.animator->AddState(BombController::ANIM_ANIM_BOMB_IDLE);
        b.animator->AddState(BombController::ANIM_ANIM_BOMB_EXPLODE);
        b.bomb = &b.node->AddComponent<BombController>();
        b.bomb->m_animator = b.animator;
        b.node->SetActive(true);
        return b;
    }

    // Calls the contact handler directly, without a physics step. The collider is null for nodes
    // that have none, such as those from Tagged, so for them the bomb has only the node's tag to
    // go by.
    static void Touch(BombParts& b, platform::Node* other)
    {
        platform::Collision collision;
        collision.node = other;
        collision.collider = other->GetComponent<platform::Collider>();
        platform::Lifecycle::CollisionEnter(*b.bomb, collision);
    }

    static platform::Node* Tagged(const std::string& tag, platform::Node* parent = nullptr)
    {
        platform::Node* node = platform::Node::Create(tag, parent);
        node->tag = tag;
        // About 7 units from a bomb at the origin and so outside the blast's reach of 3: what
        // happens to this node comes from the contact alone.
        node->SetPosition({5, 5, 0});
        return node;
    }

    // One step's report with a single lava contact on the bomb. WaterStep does the same for water;
    // a stretch of water is made by calling it once a frame.
    static void LavaStep(BombParts& b)
    {
        TestFluidReport report;
        report.Lava(b.collider);
        b.bomb->OnHit(report);
    }
    static void WaterStep(BombParts& b)
    {
        TestFluidReport report;
        report.Water(b.collider);
        b.bomb->OnHit(report);
    }
};
} // namespace

TEST_F(BombRules, ContactCasesApplyInOrder)
{
    struct Case
    {
        const char* name;
        const char* tag;
        bool defused;
        bool explodes;
        bool fails;
        bool spikeParentGone;
    };
    // Defusing stops the explosion but not the loss: the character touching a defused bomb still
    // fails the level. A spike trap goes only when the bomb really explodes.
    const Case cases[] = {
        {"a coin", "Coin", false, true, false, false},
        {"the friendly character", "Person", false, true, true, false},
        {"the character, defused", "Person", true, false, true, false},
        {"a spike trap", "SpikeTrap", false, true, false, true},
        {"a spike trap, defused", "SpikeTrap", true, false, false, false},
        {"anything else at rest", "Untagged", false, false, false, false},
    };
    UseMainScene();
    StartFlow();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The counter runs on through the cases, so each one is judged by the difference.
        const int failuresBefore = m_inputDisables;
        BombParts b = MakeBomb({0, 0, 0}, nullptr, false);
        platform::Weak<platform::Node> bombAlive(b.node);
        Frames(1);
        // Eight frames of water are about 0.13 s, over the 0.1 s that defusing takes.
        if (test.defused)
        {
            for (int i = 0; i < 8; ++i)
            {
                WaterStep(b);
                Frames(1);
            }
            ASSERT_TRUE(b.bomb->IsDefused());
        }
        // An exploding bomb removes a spike trap by destroying its parent, so the trap needs one
        // whose end can be watched.
        platform::Node* parent = platform::Node::Create("TrapParent");
        platform::Node* other = Tagged(test.tag, parent);
        platform::Weak<platform::Node> parentAlive(parent);
        Touch(b, other);
        Frames(1);
        EXPECT_EQ(b.bomb->HasExploded(), test.explodes);
        EXPECT_EQ(m_inputDisables - failuresBefore, test.fails ? 1 : 0);
        EXPECT_EQ(!parentAlive, test.spikeParentGone);
        // Outlasts both the 0.5 s explosion clip and the second before a game over, so nothing
        // from this case runs on into the next.
        Seconds(1.2f);
        platform::Destroy(parentAlive.Get());
        platform::Destroy(bombAlive.Get());
        Frames(1);
    }
}

TEST_F(BombRules, TouchingAnotherBombSetsTheOtherOffFirstAndTheSharedControllerAppliesOnlyThatBlast)
{
    Effect shared = MakeEffect();
    BombParts a = MakeBomb({-1, 0, 0}, shared.node, false);
    BombParts b = MakeBomb({1, 0, 0}, shared.node, false);
    Seconds(0.2f); // past the controller's first dead time
    // The bomb at -1 touches the one at 1 and sets it off first. That blast reaches the
    // controller, and the first bomb's own comes within the dead time and is dropped: two bombs
    // explode, with one "Exploded" in the log.
    Touch(a, b.node);
    EXPECT_TRUE(a.bomb->HasExploded());
    EXPECT_TRUE(b.bomb->HasExploded());
    EXPECT_EQ(LogCount("Exploded"), 1u);
    EXPECT_EQ(shared.zone->GetNode().Position(), Vector3(1, 0, 0)) << "the blast applied is the other bomb's";
    EXPECT_TRUE(shared.zone->IsEnabled());
    Seconds(0.15f);
    EXPECT_FALSE(shared.zone->IsEnabled()) << "the force zone is on for 0.1 s per blast";
}

TEST_F(BombRules, ALandingGoesOffOnlyAboveThreeUnitsPerSecond)
{
    // Both sides of the limit in both directions: exactly 3 does not set the bomb off, 3.01 does,
    // and the sign makes no difference.
    for (float speed : {3.0f, -3.0f, 3.01f, -3.01f})
    {
        SCOPED_TRACE(speed);
        // The log is shared by the four rounds, so old lines would spoil the count of speeds
        // below.
        m_log->Clear();
        BombParts b = MakeBomb({0, 0, 0}, nullptr, false);
        // With gravity off, the speed set here is still the same when the contact comes two frames
        // later.
        b.body->SetVelocity({7.0f, speed, 0}); // horizontal speed never counts
        Frames(2);
        Touch(b, Wall({0, -5, 0}, {1, 1, 1}, "Floor"));
        const bool above = std::abs(speed) > 3.0f;
        EXPECT_EQ(b.bomb->HasExploded(), above);
        EXPECT_EQ(LogCount("3.01"), above ? 1u : 0u) << "the vertical speed is logged";
        platform::Destroy(b.node);
        Frames(1);
    }
}

TEST_F(BombRules, AFallOntoTheFloorSetsItOffAndRestingOnItDoesNot)
{
    // The floor's top is at y = 0. The resting bomb, with a radius of 0.3 and its centre at 0.3,
    // starts right on it; the other falls 2.7 units and lands at about 7 units per second, well
    // over the limit of 3.
    Wall({0, -0.5f, 0}, {6, 1, 1}, "Floor");
    BombParts resting = MakeBomb({-2, 0.3f, 0});
    BombParts falling = MakeBomb({2, 3.0f, 0});
    // Weak handles: an exploded bomb destroys itself when its explosion ends.
    platform::Weak<BombController> fallen = falling.bomb;
    platform::Weak<BombController> rests = resting.bomb;
    platform::Weak<platform::Rigidbody> fallenBody = falling.body;
    platform::Weak<platform::SphereCollider> fallenCollider = falling.collider;
    // The fall takes about 0.75 s, or 45 frames, so 90 leave ample room. The loop stops at the
    // explosion, while the bomb still exists and can be examined.
    for (int frame = 0; frame < 90 && fallen && !fallen->HasExploded(); ++frame)
        Frames(1);
    ASSERT_TRUE(fallen) << "the landing bomb is still there while it explodes";
    ASSERT_TRUE(fallen->HasExploded());
    ASSERT_TRUE(fallenBody && fallenCollider);
    EXPECT_TRUE(fallenBody->IsKinematic()) << "it stops";
    EXPECT_FALSE(fallenCollider->IsEnabled());
    Seconds(1.5f);
    ASSERT_TRUE(rests) << "the resting bomb was not set off";
    EXPECT_FALSE(rests->HasExploded());
    EXPECT_EQ(HapticPulses(), 15u) << "one burst of 15 pulses, less than 0.1 s apart";
}

TEST_F(BombRules, LavaLightsAFuseThatGoesOffAfterPointTwoSeconds)
{
    Effect effect = MakeEffect();
    BombParts b = MakeBomb({0, 0, 0}, effect.node, false);
    Seconds(0.2f);
    LavaStep(b);
    EXPECT_TRUE(b.bomb->FuseLit());
    EXPECT_EQ(LogCount("Exploding"), 1u);
    Frames(1);
    LavaStep(b); // lava once the fuse burns changes nothing
    EXPECT_EQ(LogCount("Exploding"), 1u);
    // One frame and 0.15 s make about 0.17 s, before the fuse ends; another 0.1 s takes it past
    // 0.2 s.
    Seconds(0.15f);
    EXPECT_FALSE(b.bomb->HasExploded());
    Seconds(0.1f);
    EXPECT_TRUE(b.bomb->HasExploded());
    EXPECT_EQ(LogCount("Exploded"), 1u);
}

TEST_F(BombRules, PointOneSecondOfWaterDefusesForGoodButTheCharacterStillLoses)
{
    UseMainScene();
    StartFlow();
    BombParts b = MakeBomb({0, 0, 0}, nullptr, false);
    // Five frames are about 0.08 s. Twice that would be enough if the time added up, so the bomb
    // staying live shows that the dry step in between set the count back to zero.
    for (int i = 0; i < 5; ++i)
    {
        WaterStep(b);
        Frames(1);
    }
    TestFluidReport dry;
    b.bomb->OnHit(dry); // a broken stretch starts again
    Frames(1);
    for (int i = 0; i < 5; ++i)
    {
        WaterStep(b);
        Frames(1);
    }
    EXPECT_FALSE(b.bomb->IsDefused());
    // Two more frames make seven in a row, about 0.12 s, which passes the 0.1 s limit.
    for (int i = 0; i < 2; ++i)
    {
        WaterStep(b);
        Frames(1);
    }
    EXPECT_TRUE(b.bomb->IsDefused());
    Frames(1);
    EXPECT_EQ(b.animator->GetCurrentAnim(), BombController::ANIM_ANIM_BOMB_IDLE);
    // Three ways to set off a live bomb, one after another: lava, a direct call and a landing at 8
    // units per second. None may work on a defused one.
    LavaStep(b);
    b.bomb->Explode();
    b.body->SetVelocity({0, -8, 0});
    Frames(2);
    Touch(b, Wall({0, -5, 0}, {1, 1, 1}, "Floor"));
    Seconds(0.5f);
    EXPECT_FALSE(b.bomb->HasExploded());
    platform::Node* hero = Tagged("Person");
    Touch(b, hero);
    EXPECT_EQ(m_inputDisables, 1);
    Seconds(1.05f);
    EXPECT_EQ(m_gameOvers, 1);
}

TEST_F(BombRules, WaterBeforeTheFuseEndsDefusesTheBomb)
{
    BombParts b = MakeBomb({0, 0, 0}, nullptr, false);
    LavaStep(b);
    // Lava has lit the 0.2 s fuse. Eight frames of water reach the 0.1 s limit while it still
    // burns, and the wait below runs past the moment it would have gone off.
    for (int i = 0; i < 8; ++i)
    {
        WaterStep(b);
        Frames(1);
    }
    Seconds(0.3f);
    EXPECT_TRUE(b.bomb->IsDefused());
    EXPECT_FALSE(b.bomb->HasExploded());
}

TEST_F(BombRules, TheControllerIgnoresBlastsInItsFirstPointOneSeconds)
{
    Effect effect = MakeEffect();
    // Two frames are about 0.03 s, still within the dead time; the 0.1 s below takes it to about
    // 0.13 s.
    Frames(2);
    effect.effect->Explode({0, 0, 0});
    EXPECT_EQ(LogCount("Exploded"), 0u);
    Seconds(0.1f);
    effect.effect->Explode({0, 0, 0});
    EXPECT_EQ(LogCount("Exploded"), 1u);
    effect.effect->Explode({0, 0, 0});
    EXPECT_EQ(LogCount("Exploded"), 1u) << "each blast starts the dead time again";
}

TEST_F(BombRules, ABlastThrowsWhatItReachesAtTwentyUnitsPerSecondUnlessSomethingIsInBetween)
{
    Effect effect = MakeEffect();
    Character exposed = MakePerson({2, 0, 0}, PersonType::FEMALE, "Exposed");
    Character shielded = MakePerson({-2, 0, 0}, PersonType::FEMALE, "Shielded");
    // Stands halfway between the blast and the second character, which is as near to it as the
    // first, so only the wall can make the difference.
    Wall({-1, 0, 0}, {0.2f, 3, 1});
    Enemy enemy = MakeEnemy({0, 2, 0});
    platform::Node* crate = Wall({0, -2, 0}, {0.5f, 0.5f, 0.5f}, "Crate");
    crate->layer = Layer("Bomb");
    auto& crateBody = crate->AddComponent<platform::Rigidbody>();
    crateBody.m_useGravity = false;
    // Its near side is at 3.25, so even its closest point is outside the reach of 3.
    platform::Node* distant = Wall({3.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "Distant");
    distant->layer = Layer("Bomb");
    distant->AddComponent<platform::Rigidbody>().m_useGravity = false;
    Seconds(0.2f);
    effect.effect->Explode({0, 0, 0});
    // The characters go limp within the call, but their limbs take on the speed only in the next
    // frame, hence the tick before the velocities are read.
    EXPECT_FALSE(exposed.base->IsEnabled());
    EXPECT_TRUE(shielded.base->IsEnabled()) << "the wall shields the character";
    EXPECT_TRUE(shielded.limbBody->IsKinematic());
    EXPECT_FALSE(enemy.base->IsEnabled());
    Frames(1);
    EXPECT_NEAR(exposed.limbBody->Velocity().x, 20.0f, 0.01f);
    // The enemy is thrown straight up, so one step of gravity has already slowed it. The crate has
    // gravity off and keeps the full 20, downwards.
    EXPECT_NEAR(enemy.limbBody->Velocity().y, 20.0f - 9.81f * DT, 0.01f);
    EXPECT_NEAR(crateBody.Velocity().y, -20.0f, 0.01f);
    EXPECT_EQ(distant->GetComponent<platform::Rigidbody>()->Velocity(), Vector3(0.0f)) << "no effect beyond 3 units";
    EXPECT_EQ(m_levelCompletes + m_gameOvers, 0);
}

TEST_F(BombRules, ABlastDestroysExactlyOneCoinHolder)
{
    Effect effect = MakeEffect();
    std::vector<platform::Weak<platform::Node>> holders;
    // Both coins are equally far from the blast and within its reach, so distance does not single
    // one out.
    for (float x : {-1.5f, 1.5f})
    {
        platform::Node* holder = platform::Node::Create("CoinHolder");
        platform::Node* coin = Wall({x, 0, 0}, {0.4f, 0.4f, 0.4f}, "Coin");
        coin->SetParent(holder);
        coin->tag = "Coin";
        coin->layer = Layer("Coin");
        holders.emplace_back(holder);
    }
    Seconds(0.2f);
    effect.effect->Explode({0, 0, 0});
    Frames(1);
    // An expired handle counts as 1. The sum says that one holder is gone without fixing which, as
    // the choice is not part of the rule.
    EXPECT_EQ(static_cast<int>(!holders[0]) + static_cast<int>(!holders[1]), 1);
}

TEST_F(BombRules, AnExplodedBombIsRemovedWhenItsAnimationEnds)
{
    BombParts b = MakeBomb({0, 0, 0}, nullptr, false, 0.5f);
    platform::Weak<platform::Node> alive(b.node);
    Frames(1);
    b.bomb->Explode();
    EXPECT_EQ(LogCount("Exploded"), 0u) << "no effect controller: no blast";
    // The clip lasts 0.5 s: at 0.4 s the bomb must still be there, at 0.6 s it must be gone.
    Seconds(0.4f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(BombRules, TheFailureABombStartsOutlivesTheBomb)
{
    UseMainScene();
    StartFlow();
    BombParts b = MakeBomb({0, 0, 0}, nullptr, false, 0.5f);
    platform::Weak<platform::Node> alive(b.node);
    Frames(1);
    Touch(b, Tagged("Person"));
    // The bomb goes at about 0.5 s, while the game over is due about a second after the touch. The
    // checks at 0.8 s and 1.1 s fall on either side of it, so the countdown cannot depend on the
    // bomb still being alive.
    Seconds(0.8f);
    EXPECT_FALSE(alive) << "gone when its explosion ended";
    Seconds(0.3f);
    EXPECT_EQ(m_gameOvers, 1);
    EXPECT_EQ(m_causeAtGameOver, DeathCause::BLOWN_UP);
}

TEST_F(BombRules, ARestingBombTouchingTheCharacterTwiceKillsItOnce)
{
    UseMainScene();
    StartFlow();
    BombParts b = MakeBomb({0, 0, 0}, nullptr, false, 0.5f);
    Character hero = MakePerson({1, 0, 0}, PersonType::FEMALE);
    Frames(1);
    // A defused bomb does not go off, but touches the body and then the head.
    for (int i = 0; i < 10; ++i)
    {
        WaterStep(b);
        Frames(1);
    }
    ASSERT_TRUE(b.bomb->IsDefused());
    // Body and head belong to one character, so the second touch must not start another failure or
    // a second game over.
    Touch(b, hero.root);
    Touch(b, hero.head);
    // Leaves time for a second game over to show up, if the head's touch had started one.
    Seconds(1.5f);
    EXPECT_EQ(hero.person->Cause(), DeathCause::BLOWN_UP);
    EXPECT_EQ(m_gameOvers, 1);
    EXPECT_EQ(m_inputDisables, 1);
}
