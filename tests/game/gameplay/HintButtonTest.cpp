#include "ShippedGame.h"

#include "game/flow/Level.h"
#include "game/flow/LevelRecords.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/PointingHand.h"
#include "kit/progression/SimpleBank.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace
{
class HintButton : public ShippedGame
{
  protected:
    static PointingHand* Hand()
    {
        platform::Node* hint = platform::Node::FindByName("Hint");
        return hint ? hint->GetComponent<PointingHand>() : nullptr;
    }
    static std::string Label()
    {
        platform::Node* price = platform::Node::FindByName("HintButton");
        price = price ? price->Find("Price") : nullptr;
        const platform::Text* text = price ? price->GetComponent<platform::Text>() : nullptr;
        return text ? text->m_text : std::string("(none)");
    }
    static std::int64_t Coins()
    {
        return VXGameplay::SimpleBank::Instance()->Money();
    }
};
} // namespace

// Level 2 (lava over the robber, a gate): its solution is the lava pin.
TEST_F(HintButton, TheFirstHintOfALevelIsFreeAndLaterOnesCostCoins)
{
    GoToLevel(1);
    Tap("PlayButton");
    Tick();
    EXPECT_EQ(Label(), "FREE");
    EXPECT_FALSE(Hand()->IsPointing()) << "from level 2 on the hand waits for the button";

    Tap("HintButton");
    ASSERT_TRUE(Hand()->IsPointing());
    EXPECT_EQ(Label(), "25") << "the free hint is taken";
    EXPECT_TRUE(LevelRecords::FreeHintTaken(1));
    EXPECT_EQ(Coins(), 0);

    // Built again from the start, the hand goes on pointing; once it is gone, the free hint stays taken and an empty
    // bank shows no hand.
    Tap("RestartButton");
    Tick(6);
    EXPECT_TRUE(Hand()->IsPointing());
    Hand()->Stop();
    Tap("HintButton");
    EXPECT_FALSE(Hand()->IsPointing());
    EXPECT_EQ(Label(), "NEED 25");
    Tick(100);
    EXPECT_EQ(Label(), "25") << "the price again after a moment";

    VXGameplay::SimpleBank::Instance()->AddMoney(30);
    Tap("HintButton");
    EXPECT_TRUE(Hand()->IsPointing());
    EXPECT_EQ(Coins(), 5);
}

TEST_F(HintButton, PointsAtTheNextPinOfTheSolutionStillInPlace)
{
    // Level 3 (a lava pit to cool): the solution is the water, then the gate.
    GoToLevel(2);
    ASSERT_EQ(GameManager::Instance()->GetLevel()->GetNode().name, "Final02");
    Tap("PlayButton");
    Tick();
    Tap("PinWater");
    Tick(5);
    Tap("HintButton");
    ASSERT_TRUE(Hand()->IsPointing());
    platform::Node* gate = platform::Node::FindByName("PinGate");
    ASSERT_NE(gate, nullptr);
    // The hand stands over the gate's handle, not the pulled water pin's.
    Tick(24);
    const platform::Vector3 handle = PointingHand::HandleOf(*gate);
    const platform::Node* hand = platform::Node::FindByName("Hint")->Find("Hand");
    const platform::Vector3 tip = platform::Camera::Main()->WorldToScreenPoint(handle);
    EXPECT_LT(glm::length(platform::Vector2(tip) - platform::Vector2(hand->Position())), 120.0f);
}
