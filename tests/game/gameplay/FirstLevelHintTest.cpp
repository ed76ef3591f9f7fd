#include "ShippedGame.h"

#include "game/gameplay/Key.h"
#include "game/gameplay/PointingHand.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace
{
class FirstLevelHint : public ShippedGame
{
  protected:
    static platform::Node* Hand()
    {
        platform::Node* hint = platform::Node::FindByName("Hint");
        return hint ? hint->Find("Hand") : nullptr;
    }
    static bool HandShown()
    {
        platform::Node* hand = Hand();
        return hand && hand->ActiveInHierarchy();
    }
    // How far the fingertip is from where the hand should point, in pixels, at the bottom of a tap.
    static float Miss(const std::string& pin)
    {
        platform::Node* node = platform::Node::FindByName(pin);
        const platform::Vector3 handle = platform::Camera::Main()->WorldToScreenPoint(PointingHand::HandleOf(*node));
        const platform::UIRect hand = Hand()->GetComponent<platform::RectTransform>()->ScreenRect();
        // The pivot is on the fingertip, 36 % in from the left (the right when mirrored) and 6 % from the top.
        const bool mirrored = Hand()->LocalScale().x < 0.0f;
        const platform::Vector2 tip(hand.x + hand.width * (mirrored ? 0.64f : 0.36f), hand.y + hand.height * 0.94f);
        const platform::Vector2 aim(std::clamp(handle.x, 24.0f, 516.0f), std::clamp(handle.y, 24.0f, 936.0f));
        return glm::length(tip - aim);
    }
};
} // namespace

TEST_F(FirstLevelHint, PointsAtTheFirstPinOfTheSolutionUntilAPinIsPulledAndAgainAfterARestart)
{
    EXPECT_FALSE(HandShown()) << "not over the start screen";
    Tap("PlayButton");
    Tick();
    ASSERT_TRUE(HandShown());
    // 0.4 s into a tap of 1.1 s the finger rests on the handle.
    Tick(24);
    EXPECT_LT(Miss("PinGate"), 3.0f);

    Tap("RestartButton");
    Tick(6);
    EXPECT_TRUE(HandShown()) << "the rebuilt level shows it again";

    Tap("PinGate");
    Tick();
    EXPECT_FALSE(HandShown());
}

TEST_F(FirstLevelHint, LaterLevelsShowNoHand)
{
    GoToLevel(1);
    Tap("PlayButton");
    Tick(30);
    EXPECT_FALSE(HandShown());
}
