/*
 * Pours water or lava into a walled box and checks how loud each kind is as the fluid falls,
 * settles, freezes or waits for play to start. The fixture builds the solver and its sounds on one
 * node, Drop releases a block of fluid, and the tests let time pass before reading Loudness per
 * kind.
 */
#include "game/gameplay/FluidSounds.h"

#include "GameplayTestScene.h"

#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/TestFluids.h"

using Kind = FluidKind;
using platform::Vector3;

namespace
{
// The scene's solver with the fluid sounds on its node, in a box; water dropped into it from above.
class FluidSoundsTest : public GameplayTestScene
{
  protected:
    void SetUp() override
    {
        GameplayTestScene::SetUp();
        // Kept asleep until every component is on it, so that they all wake together.
        platform::Node* holder = Sleeping("Fluid", {0, 0, 0});
        testing_support::AddTestFluids(holder->AddComponent<platform::FluidSolver>());
        holder->AddComponent<platform::FluidFixedUpdater>();
        m_sounds = &holder->AddComponent<FluidSounds>();
        holder->SetActive(true);
        Wall({0, -2.5f, 0}, {6, 1, 1}, "Floor");
        Wall({-3, 0, 0}, {0.4f, 6, 1}, "WallLeft");
        Wall({3, 0, 0}, {0.4f, 6, 1}, "WallRight");
    }

    void Drop(const char* tag)
    {
        platform::Node* node = Sleeping(tag, {0, 0.5f, 0});
        node->tag = tag;
        // Set while the node sleeps, because the emitter makes its particles when it is activated.
        node->AddComponent<platform::FluidEmitter>().m_size = {2.0f, 1.0f};
        node->SetActive(true);
    }

    FluidSounds* m_sounds = nullptr;
};
} // namespace

TEST_F(FluidSoundsTest, APourIsAsLoudAsTheFlowAndDiesAwayAsTheFluidSettles)
{
    Drop("Water");
    Seconds(0.4f);
    EXPECT_GT(m_sounds->Loudness(Kind::WATER), 0.8f) << "a falling block of water pours loudly";
    EXPECT_EQ(m_sounds->Loudness(Kind::LAVA), 0.0f);
    bool quieter = false; // heard, but less than at full flow, while the waves die down
    // Samples ten seconds in half-second steps, since the moment at which the sound drops between
    // silence and full flow is not fixed.
    for (int i = 0; i < 20; ++i)
    {
        Seconds(0.5f);
        const float loudness = m_sounds->Loudness(Kind::WATER);
        quieter = quieter || (loudness > 0.0f && loudness < 0.9f);
    }
    EXPECT_TRUE(quieter);
    EXPECT_EQ(m_sounds->Loudness(Kind::WATER), 0.0f) << "still water makes no sound";
}

TEST_F(FluidSoundsTest, LavaHasItsOwnLoopAndAPausedGameIsSilent)
{
    Drop("Lava");
    Seconds(0.4f);
    EXPECT_GT(m_sounds->Loudness(Kind::LAVA), 0.5f);
    platform::Time::timeScale = 0.0f;
    // Time is still run while the scale is zero, giving the loop a chance to fade although the
    // lava hangs in the air.
    Seconds(2.5f);
    EXPECT_EQ(m_sounds->Loudness(Kind::LAVA), 0.0f) << "frozen in mid-fall, it is not heard";
}

TEST_F(FluidSoundsTest, ALevelSettlesUnheardUntilPlayStartsAndItsPoolsHaveComeToRest)
{
    GameplayEvents::SendFinishedLoadingEvent();
    Drop("Water");
    Seconds(0.5f);
    GameplayEvents::SendGameStartedEvent();
    Frames(2);
    EXPECT_EQ(m_sounds->Loudness(Kind::WATER), 0.0f) << "the pools are still settling";
    // Waits out the component's own settling time, so the test follows that setting if it changes.
    Seconds(m_sounds->m_settleSeconds);
    Drop("Water");
    Seconds(0.4f);
    EXPECT_GT(m_sounds->Loudness(Kind::WATER), 0.5f) << "now a pour is heard";
}
