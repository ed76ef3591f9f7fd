/*
 * Checks how coins are taken or melted, how water and lava contacts become rock, and when a
 * falling rock comes to rest. Most coin contacts are delivered by hand, and fluid contacts come
 * from hand-filled reports passed to OnHit, so those results do not depend on bodies or particles
 * really meeting. The walking, falling and piling tests let simulated time pass instead. Coins
 * share one static flag that lets the level be won once, and creating a coin clears it, so the
 * order of making and touching coins matters.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/SettleOnGround.h"
#include "platform/physics/Collision.h"
#include "platform/ui/RectTransform.h"

using platform::Vector3;

namespace
{
class CoinAndRock : public GameplayTestScene
{
  protected:
    // A coin under its holder node.
    CoinController& Coin(Vector3 position)
    {
        // The position goes to the holder and the coin stays at its local origin, so melting can
        // be checked for the coin and its holder separately.
        platform::Node* holder = platform::Node::Create("CoinHolder");
        holder->SetPosition(position);
        platform::Node* coin = platform::Node::Create("Coin", holder);
        coin->tag = "Coin";
        coin->layer = Layer("Coin");
        coin->AddComponent<platform::SphereCollider>().m_radius = 0.2f;
        return coin->AddComponent<CoinController>();
    }

    // Delivers the enter event straight to the coin with only the other node filled in. No physics
    // step runs, so the two need not overlap, and the callers can place characters well away from
    // the coin.
    static void Touch(CoinController& coin, platform::Node* other)
    {
        platform::Collision collision;
        collision.node = other;
        platform::Lifecycle::CollisionEnter(coin, collision);
    }

    RockSpawner& Spawner(Vector3 position)
    {
        // The collider size and the rock model path are set while the node is still asleep, so
        // they are in place by the time it is switched on.
        platform::Node* node = Sleeping("Spawner", position);
        node->AddComponent<platform::BoxCollider>().m_size = {1, 1, 1};
        RockSpawner& spawner = node->AddComponent<RockSpawner>();
        spawner.m_rockModel.path = "Prefabs/Gameplay/Rock";
        node->SetActive(true);
        return spawner;
    }

    // Looks only at the root nodes of the given scene, so a rock parented under another node would
    // not be counted. Rocks already marked for destruction are skipped. The result keeps the order
    // of the roots, which lets a test match rocks by index to the particles they came from.
    static std::vector<platform::Node*> Rocks(const platform::Scene& scene)
    {
        std::vector<platform::Node*> rocks;
        for (platform::Node* root : scene.Roots())
            if (root->name == "Rock" && !root->IsMarkedForDestroy())
                rocks.push_back(root);
        return rocks;
    }
};
} // namespace

// Both coins exist before the first touch, because making one clears the shared flag. The first
// touch sets the flag, so the second coin, though untouched until then, neither changes its
// character's state nor raises the count above 1.
TEST_F(CoinAndRock, TheFirstCharacterCoinTouchCompletesTheLevelOnce)
{
    StartFlow();
    CoinController& a = Coin({-1, 0, 0});
    CoinController& b = Coin({1, 0, 0});
    Character first = MakePerson({-2, 0, 0}, PersonType::FEMALE, "First");
    Character second = MakePerson({2, 0, 0}, PersonType::FEMALE, "Second");
    Touch(a, first.root);
    Touch(b, second.root);
    EXPECT_EQ(first.person->GetState(), Person::State::CHASE_COIN);
    EXPECT_EQ(second.person->GetState(), Person::State::IDLE);
    EXPECT_EQ(m_levelCompletes, 1);
    Coin({0, 3, 0});
    EXPECT_FALSE(CoinController::m_calledGameComplete) << "a new coin clears the shared flag";
}

TEST_F(CoinAndRock, ATakenCoinFliesToTheCoinCounterAndIsGone)
{
    // The counter's icon at the top of the screen.
    platform::Node* counter = platform::Node::Create("CoinCounter", m_canvasNode);
    counter->AddComponent<platform::RectTransform>();
    platform::Node* icon = platform::Node::Create("CoinIcon", counter);
    auto& iconRect = icon->AddComponent<platform::RectTransform>();
    iconRect.m_anchoredPosition = {0.0f, 400.0f};
    CoinController& coin = Coin({1, -3, 0});
    // A weak handle, since the node is destroyed at the end of the flight and a plain pointer
    // could not be tested afterwards.
    platform::Weak<platform::Node> flying(&coin.GetNode());
    Character hero = MakePerson({-2, -3, 0});
    Touch(coin, hero.root);
    EXPECT_FALSE(coin.GetComponent<platform::Collider>()->IsEnabled()) << "out of the physics at once";
    // The icon's screen centre is turned into a world height at depth 10. The assertion that it
    // lies above 0 makes sure the coin, starting at -3, really has to rise to reach it.
    const float iconY =
        m_camera->ScreenToWorldPoint({iconRect.ScreenRect().Center().x, iconRect.ScreenRect().Center().y, 10.0f}).y;
    ASSERT_GT(iconY, 0.0f);
    // Half the flight must have lifted the coin by more than half of FLIGHT_HOP from its start at
    // -3. The wait after that covers the other half plus 0.1 s of slack, so the node's removal has
    // also been carried out.
    Seconds(coin.m_flySeconds * 0.5f);
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->Position().y, -3.0f + CoinController::FLIGHT_HOP * 0.5f) << "on its way up";
    Seconds(coin.m_flySeconds * 0.5f + 0.1f);
    EXPECT_FALSE(flying) << "it reached the counter and went";
}

// No CoinCounter node is made here, so there is no target to fly to. Halfway through the same
// m_flySeconds the coin must still be at x = 1 and already be below 0.9 of full scale, and it is
// gone by the end.
TEST_F(CoinAndRock, WithoutACounterATakenCoinShrinksAwayWhereItWas)
{
    CoinController& coin = Coin({1, -3, 0});
    platform::Weak<platform::Node> flying(&coin.GetNode());
    Touch(coin, MakePerson({-2, -3, 0}).root);
    Seconds(coin.m_flySeconds * 0.5f);
    ASSERT_TRUE(flying);
    EXPECT_NEAR(flying->Position().x, 1.0f, 1e-4f);
    EXPECT_LT(flying->LocalScale().x, 0.9f);
    Seconds(coin.m_flySeconds * 0.5f + 0.1f);
    EXPECT_FALSE(flying);
}

// The character is killed first by a lava report on its base collider, and the assertion confirms
// this before the touch. The shared flag must stay clear as well as the count, or a dead body
// would block later coins.
TEST_F(CoinAndRock, ADeadCharactersBodyTakesNoCoin)
{
    StartFlow();
    CoinController& coin = Coin({0, 0, 0});
    Character hero = MakePerson({-2, 0, 0}, PersonType::FEMALE);
    TestFluidReport report;
    report.Lava(hero.base);
    hero.person->OnHit(report);
    ASSERT_FALSE(hero.person->IsAlive());
    Touch(coin, hero.root);
    EXPECT_EQ(m_levelCompletes, 0);
    EXPECT_FALSE(CoinController::m_calledGameComplete);
}

// The contact names the head node, not the root that carries the character, so the coin has to
// search upwards from what touched it.
TEST_F(CoinAndRock, ATouchFromACharacterPartFindsThePersonAboveIt)
{
    StartFlow();
    CoinController& coin = Coin({0, 0, 0});
    Character hero = MakePerson({-2, 0, 0}, PersonType::FEMALE);
    Touch(coin, hero.head);
    EXPECT_EQ(hero.person->GetState(), Person::State::CHASE_COIN);
    platform::Node* stranger = platform::Node::Create("Stranger");
    stranger->tag = "Untagged";
    // Making this coin clears the flag set by the first one. Without that, the final check would
    // see the earlier win rather than the stranger's touch.
    CoinController& other = Coin({3, 0, 0});
    Touch(other, stranger);
    EXPECT_FALSE(CoinController::m_calledGameComplete) << "only characters take coins";
}

// Here the contact comes from the simulation while the character walks, not from Touch. Two
// seconds leave room for both the coin and the door, so a count of 1 shows that the second event
// added nothing.
TEST_F(CoinAndRock, ACharacterWalkingIntoACoinWinsOnceEvenWhenHeReachesTheDoor)
{
    StartFlow();
    CoinController& coin = Coin({1.0f, 0, 0});
    auto& body = coin.GetNode().AddComponent<platform::Rigidbody>();
    // Without gravity the coin keeps the low place it is given below instead of dropping out of
    // the character's path.
    body.m_useGravity = false;
    Character hero = MakePerson({0, 0, 0});
    // The coin lies low; the door is in view above it.
    coin.GetNode().SetPosition({1.0f, -0.5f, 0});
    Door({3, 0, 0});
    Seconds(2.0f);
    EXPECT_EQ(hero.person->GetState(), Person::State::CHASE_COIN);
    EXPECT_EQ(m_levelCompletes, 1) << "the coin won the level; the arrival at the door does not win it again";
}

TEST_F(CoinAndRock, LavaMeltsACoinAndWaterDoesNot)
{
    struct Case
    {
        const char* name;
        std::vector<FluidKind> kinds;
        bool melts;
    };
    const Case cases[] = {
        {"water only", {FluidKind::WATER, FluidKind::WATER}, false},
        {"water then lava", {FluidKind::WATER, FluidKind::LAVA}, true},
        {"lava", {FluidKind::LAVA}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CoinController& coin = Coin({0, 0, 0});
        platform::Weak<platform::Node> alive(&coin.GetNode());
        // The holder is tracked apart from the coin, because the coin may be gone by the time the
        // holder is checked and removed.
        platform::Weak<platform::Node> holder(coin.GetNode().Parent());
        TestFluidReport report;
        for (FluidKind kind : test.kinds)
            report.Touch(coin.GetNode().GetComponent<platform::Collider>(), kind);
        coin.OnHit(report);
        // Destruction is deferred, so one frame has to pass before the weak handle can show
        // whether the coin melted.
        Frames(1);
        EXPECT_EQ(!alive, test.melts);
        EXPECT_TRUE(holder) << "lava takes the coin itself, not its holder";
        // Clears this case's nodes so that the next case starts without them.
        platform::Destroy(holder.Get());
        Frames(1);
    }
}

// Three lava and two water contacts at distance 0 must give five rocks, and the killed list must
// match the order of the report. That order carries over to the rocks: index 0 is the first lava
// particle at (0, 0.5, 0) and index 4 the second water particle at (-0.1, 0.5, 0).
TEST_F(CoinAndRock, WaterAndLavaTogetherTurnEveryTouchingParticleIntoRock)
{
    RockSpawner& spawner = Spawner({0, 0, 0});
    const platform::Collider* collider = spawner.GetNode().GetComponent<platform::Collider>();
    platform::Scene& scene = *spawner.GetNode().GetScene();
    TestFluidReport report;
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(report.Touch(collider, FluidKind::LAVA, 0.0f, Vector3(0.1f * i, 0.5f, 0)));
    for (int i = 0; i < 2; ++i)
        expected.push_back(report.Touch(collider, FluidKind::WATER, 0.0f, Vector3(-0.1f * i, 0.5f, 0)));
    report.Touch(collider, FluidKind::WATER, 0.002f); // not touching: stays
    report.Touch(nullptr, FluidKind::LAVA);           // another collider: stays
    spawner.OnHit(report);
    EXPECT_EQ(report.Killed(), expected);
    const auto rocks = Rocks(scene);
    ASSERT_EQ(rocks.size(), 5u);
    EXPECT_EQ(rocks[0]->Position(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(rocks[4]->Position(), Vector3(-0.1f, 0.5f, 0));
    EXPECT_NE(rocks[0]->GetComponent<RockSpawner>(), nullptr) << "rocks grow the rock mass";
}

// Each OnHit call is judged by itself. Water in one report and lava in the next must not add up,
// so a spawner may not remember kinds between calls.
TEST_F(CoinAndRock, OneKindAloneOrTheKindsInDifferentStepsMakeNoRock)
{
    RockSpawner& spawner = Spawner({0, 0, 0});
    const platform::Collider* collider = spawner.GetNode().GetComponent<platform::Collider>();
    platform::Scene& scene = *spawner.GetNode().GetScene();
    TestFluidReport water;
    water.Water(collider);
    water.Water(collider);
    spawner.OnHit(water);
    TestFluidReport lava;
    lava.Lava(collider);
    spawner.OnHit(lava);
    EXPECT_TRUE(water.Killed().empty());
    EXPECT_TRUE(lava.Killed().empty());
    EXPECT_TRUE(Rocks(scene).empty());
}

// The lava particle is listed twice and the water once, so two particles give three rocks: rocks
// are counted per contact entry, not per distinct particle.
TEST_F(CoinAndRock, AParticleListedTwiceMakesTwoRocks)
{
    RockSpawner& spawner = Spawner({0, 0, 0});
    const platform::Collider* collider = spawner.GetNode().GetComponent<platform::Collider>();
    TestFluidReport report;
    const int lava = report.Lava(collider);
    report.Again(lava, collider);
    report.Water(collider);
    spawner.OnHit(report);
    EXPECT_EQ(Rocks(*spawner.GetNode().GetScene()).size(), 3u);
}

// The spawner is placed in a scene that is not the active one, and the assertion confirms the two
// differ. Rocks created in the active scene by default would therefore show up in the wrong list.
TEST_F(CoinAndRock, RocksJoinTheSpawnersSceneSoTheyGoWithTheLevel)
{
    platform::Scene& level = m_engine.CreateScene("Level");
    platform::Scene* main = m_engine.ActiveScene();
    ASSERT_NE(main, &level);
    platform::Node* node = platform::Node::CreateDetached("Spawner").release();
    node->AddComponent<platform::BoxCollider>();
    RockSpawner& spawner = node->AddComponent<RockSpawner>();
    spawner.m_rockModel.path = "Prefabs/Gameplay/Rock";
    // Ownership was released from the detached node above and is handed to the scene here; the raw
    // pointer stays usable because the scene keeps the node.
    level.AddRoot(std::unique_ptr<platform::Node>(node));
    TestFluidReport report;
    report.Lava(node->GetComponent<platform::Collider>());
    report.Water(node->GetComponent<platform::Collider>());
    spawner.OnHit(report);
    EXPECT_EQ(Rocks(level).size(), 2u);
    EXPECT_TRUE(Rocks(*main).empty());
}

// The spawner's box reaches up to y = 0.5 and the particles sit just above it at 0.55. No frame
// runs between OnHit and the first checks, so those rocks must be settled and kinematic from the
// moment they are made.
TEST_F(CoinAndRock, RocksMadeOnStillGroundAreSettledAtOnceAndThoseMadeOnAFallingRockFall)
{
    RockSpawner& spawner = Spawner({0, 0, 0});
    TestFluidReport report;
    report.Touch(spawner.GetNode().GetComponent<platform::Collider>(), FluidKind::LAVA, 0.0f, Vector3(0, 0.55f, 0));
    report.Touch(spawner.GetNode().GetComponent<platform::Collider>(), FluidKind::WATER, 0.0f, Vector3(0.2f, 0.55f, 0));
    spawner.OnHit(report);
    const auto rocks = Rocks(*spawner.GetNode().GetScene());
    ASSERT_EQ(rocks.size(), 2u);
    for (platform::Node* rock : rocks)
    {
        EXPECT_TRUE(rock->GetComponent<SettleOnGround>()->Settled());
        EXPECT_TRUE(rock->GetComponent<platform::Rigidbody>()->IsKinematic());
    }

    // A rock knocked loose is a body again: the rock it makes falls with it until it lands.
    platform::Node* loose = platform::Resources::Instantiate("Prefabs/Gameplay/Rock");
    loose->SetPosition({3, 2, 0});
    Frames(1);
    TestFluidReport onLoose;
    onLoose.Touch(loose->GetComponent<platform::Collider>(), FluidKind::LAVA, 0.0f, Vector3(3, 2.12f, 0));
    onLoose.Touch(loose->GetComponent<platform::Collider>(), FluidKind::WATER, 0.0f, Vector3(3.1f, 2.12f, 0));
    loose->GetComponent<RockSpawner>()->OnHit(onLoose);
    std::vector<platform::Node*> made;
    // The height filter picks out the two new rocks, made at 2.12. It leaves out the loose rock,
    // which started at 2.0, and the two earlier ones near 0.55.
    for (platform::Node* rock : Rocks(*spawner.GetNode().GetScene()))
        if (rock->Position().y > 2.1f)
            made.push_back(rock);
    ASSERT_EQ(made.size(), 2u);
    Frames(10);
    for (platform::Node* rock : made)
    {
        EXPECT_FALSE(rock->GetComponent<SettleOnGround>()->Settled());
        EXPECT_LT(rock->Position().y, 2.1f) << "falling with the rock it was made on";
    }
}

// The floor's top is at -1 + 0.1 = -0.9, and a rock at rest is centred about 0.06 above it, at
// -0.84. It lands at that height in every case; only the tag of what is below decides whether it
// becomes settled and kinematic.
TEST_F(CoinAndRock, AFallingRockSettlesOnGroundButNotOnAPinOrACharacter)
{
    struct Case
    {
        const char* name;
        const char* tag; // of what it lands on
        bool settles;
    };
    const Case cases[] = {{"a floor", "Untagged", true}, {"a pin", "Key", false}, {"a character", "Person", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        platform::Node* floor = Wall({0, -1, 0}, {2, 0.2f, 1});
        floor->tag = test.tag;
        platform::Node* rock = platform::Resources::Instantiate("Prefabs/Gameplay/Rock");
        rock->SetPosition({0, 0, 0});
        Seconds(1.0f);
        EXPECT_NEAR(rock->Position().y, -0.84f, 0.03f) << "landed on it";
        EXPECT_EQ(rock->GetComponent<SettleOnGround>()->Settled(), test.settles);
        EXPECT_EQ(rock->GetComponent<platform::Rigidbody>()->IsKinematic(), test.settles);
        // What it rests on goes: a settled rock stays put, one on a pin falls.
        platform::DestroyImmediate(floor);
        Seconds(0.5f);
        // With the support gone, a settled rock is still at about -0.84, above the -1.0 limit,
        // while an unsettled one has dropped past it.
        EXPECT_EQ(rock->Position().y > -1.0f, test.settles);
        platform::DestroyImmediate(rock);
    }
}

// Rocks are dropped one at a time from 0, 0.5 and 1.0, and each must land and settle within 0.6 s
// before the next is made. With 0.12 between centres, the expected heights are -0.84, -0.72 and
// -0.60, so a settled rock has to count as ground for the next one.
TEST_F(CoinAndRock, RocksPileOnSettledRocks)
{
    Wall({0, -1, 0}, {2, 0.2f, 1});
    std::vector<platform::Node*> rocks;
    for (int i = 0; i < 3; ++i)
    {
        rocks.push_back(platform::Resources::Instantiate("Prefabs/Gameplay/Rock"));
        rocks.back()->SetPosition({0.01f * i, 0.5f * i, 0});
        Seconds(0.6f);
    }
    for (size_t i = 0; i < rocks.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(rocks[i]->GetComponent<SettleOnGround>()->Settled());
        EXPECT_NEAR(rocks[i]->Position().y, -0.84f + 0.12f * static_cast<float>(i), 0.03f) << "one on another";
    }
}
