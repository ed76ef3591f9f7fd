#include "ShippedGame.h"

#include "game/gameplay/CharacterLooks.h"
#include "game/gameplay/Person.h"
#include "platform/render/FigureRenderer.h"
#include "platform/scene/Node.h"

namespace
{
using platform::FigureExpression;

Person* PersonNamed(const std::string& name)
{
    platform::Node* node = platform::Node::FindByName(name);
    return node ? node->GetComponent<Person>() : nullptr;
}

// The face the character shows: its one head part that is on.
platform::FigureRenderer* ShownFace(Person& person)
{
    for (auto* part : person.GetNode().GetComponentsInChildren<platform::FigureRenderer>())
        if (part->m_part == platform::FigurePart::HEAD)
            return part;
    return nullptr;
}

// Where an arm's hand points, in the world, from its shoulder.
float ArmReach(Person& person, const char* arm)
{
    platform::Node* node = person.GetNode().Find(std::string("Model/") + arm);
    return node ? -node->Up().x : 0.0f;
}
} // namespace

// Each death shows on the figure that died, with its own face and colour, before the game-over screen.
TEST_F(ShippedGame, ACharacterShowsHowItDied)
{
    const std::pair<DeathCause, FigureExpression> faces[] = {{DeathCause::BURNED, FigureExpression::DEAD},
                                                             {DeathCause::DROWNED, FigureExpression::DROWNED},
                                                             {DeathCause::BLOWN_UP, FigureExpression::KNOCKED_OUT},
                                                             {DeathCause::SPIKED, FigureExpression::KNOCKED_OUT},
                                                             {DeathCause::CAUGHT, FigureExpression::KNOCKED_OUT}};
    for (const auto& [cause, face] : faces)
    {
        SCOPED_TRACE(LevelOutcome::Name(cause));
        Tap("PlayButton");
        Person* hero = PersonNamed("Hero");
        ASSERT_NE(hero, nullptr);
        hero->Die(cause);
        Tick(30);
        platform::FigureRenderer* shown = ShownFace(*hero);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->m_expression, face);
        EXPECT_EQ(shown->GetColor().r, CharacterLooks::ForDeath(cause).tint.r);
        Tick(100); // the game-over screen comes a second after the death, and its button pops in
        Tap("RetryButton");
    }
    const platform::Color charred = CharacterLooks::ForDeath(DeathCause::BURNED).tint;
    EXPECT_LT(charred.r + charred.g + charred.b, 1.0f) << "burnt black";
    const platform::Color drowned = CharacterLooks::ForDeath(DeathCause::DROWNED).tint;
    EXPECT_GT(drowned.b, drowned.r) << "pale blue";
}

// Final03 won by its gate: the hero walks to the princess and the two hug, reaching out to each other, happy.
TEST_F(ShippedGame, MeetingThePrincessEndsInAHug)
{
    GoToLevel("Final03");
    Tap("PlayButton");
    Tick(20);
    Tap("PinGate");
    Person* hero = PersonNamed("Hero");
    Person* princess = PersonNamed("Princess");
    ASSERT_TRUE(hero && princess);
    for (int frame = 0; frame < 600 && !hero->IsHugging(); ++frame)
        Tick();
    ASSERT_TRUE(hero->IsHugging());
    EXPECT_TRUE(princess->IsHugging());
    const bool princessOnTheRight = princess->GetNode().Position().x > hero->GetNode().Position().x;
    for (const char* arm : {"ArmL", "ArmR"})
    {
        SCOPED_TRACE(arm);
        EXPECT_EQ(ArmReach(*hero, arm) > 0.5f, princessOnTheRight);
        EXPECT_EQ(ArmReach(*princess, arm) < -0.5f, princessOnTheRight);
    }
    EXPECT_EQ(ShownFace(*hero)->m_expression, FigureExpression::HAPPY);
    EXPECT_EQ(ShownFace(*princess)->m_expression, FigureExpression::HAPPY);
}
