/*
 * Checks that haptic feedback requests are recorded as pulses and, once controllers are opened,
 * passed on as rumbles. SDL virtual game pads stand in for hardware: their rumble callback appends
 * to a file-wide list that the tests inspect. The service is a singleton that outlives each test,
 * so the fixture clears its pulses before and after and closes the controllers at the end.
 */
#include "platform/haptics/HapticService.h"

#include "platform/scene/Engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using platform::HapticService;

namespace
{
// Motor strengths of one rumble call, as SDL passed them.
struct Rumble
{
    Uint16 low;
    Uint16 high;
};
// File-wide because the SDL callback is a plain function; SetUp empties it so that one test's
// rumbles don't show up in the next.
std::vector<Rumble> s_rumbles;

// Returning 0 tells SDL that the rumble succeeded.
int RecordRumble(void* /*userdata*/, Uint16 low, Uint16 high)
{
    s_rumbles.push_back({low, high});
    return 0;
}

// A game pad SDL treats as plugged in, whose motors report to s_rumbles.
int AttachVirtualPad(const char* name)
{
    SDL_VirtualJoystickDesc desc;
    // Zeroing first leaves the callbacks that are not set below null.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    desc.Rumble = &RecordRumble;
    // Gives the device index, or a negative value on failure, so callers must check it before use.
    return SDL_JoystickAttachVirtualEx(&desc);
}

class HapticServiceTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        s_rumbles.clear();
        HapticService::Instance().ClearPulses();
    }
    void TearDown() override
    {
        // Runs even when an ASSERT ends the test early, so open controllers don't leak into the
        // next test.
        HapticService::Instance().CloseGameControllers();
        HapticService::Instance().ClearPulses();
    }
    platform::Engine m_engine;
};
} // namespace

TEST_F(HapticServiceTest, PulsesAreRecordedWithTheirTimesAndUnknownFeedbackDoesNothing)
{
    HapticService& service = HapticService::Instance();
    // One tick before the pulse gives it something to record: frame 1 and a game time of 0.25.
    m_engine.Tick(0.25f);
    EXPECT_TRUE(service.PerformHapticFeedback(HapticService::VIRTUAL_KEY));
    // The unknown id is refused and leaves no pulse, so the size below stays 1.
    EXPECT_FALSE(service.PerformHapticFeedback(42));
    ASSERT_EQ(service.Pulses().size(), 1u);
    EXPECT_EQ(service.Pulses()[0].frame, 1);
    EXPECT_FLOAT_EQ(service.Pulses()[0].gameTime, 0.25f);
    EXPECT_FALSE(service.Pulses()[0].rumbled);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "a headless run never starts SDL's controller service";
}

TEST_F(HapticServiceTest, RecordKeepsTheLatestPulsesAndCountsThemAll)
{
    HapticService& service = HapticService::Instance();
    // Goes five past the limit: the list stops at RECORD_LIMIT while the running count reaches
    // RECORD_LIMIT + 5.
    for (std::size_t i = 0; i < HapticService::RECORD_LIMIT + 5; ++i)
    {
        service.PerformHapticFeedback(HapticService::VIRTUAL_KEY);
    }
    EXPECT_EQ(service.Pulses().size(), HapticService::RECORD_LIMIT);
    EXPECT_EQ(service.PulseCount(), HapticService::RECORD_LIMIT + 5);
}

TEST_F(HapticServiceTest, SystemMemoryComesFromTheDeviceUnlessOverridden)
{
    HapticService& service = HapticService::Instance();
    EXPECT_EQ(service.SystemMemoryMegabytes(), SDL_GetSystemRAM());
    service.SetSystemMemoryOverride(1023);
    EXPECT_EQ(service.SystemMemoryMegabytes(), 1023);
    // An empty override brings the device's value back. The checks above are EXPECTs, which don't
    // end the test, so this line is reached even if one fails and the singleton keeps no override.
    service.SetSystemMemoryOverride(std::nullopt);
    EXPECT_EQ(service.SystemMemoryMegabytes(), SDL_GetSystemRAM());
}

TEST_F(HapticServiceTest, OpenedControllersRumbleTheFirstConnectedPadOncePerPulse)
{
    HapticService& service = HapticService::Instance();
    // Must come before the pad is attached, since SDL needs its joystick subsystem running to add
    // a virtual device.
    ASSERT_TRUE(service.OpenGameControllers());
    EXPECT_EQ(service.ActiveControllerName(), "");
    // Known feedback returns true even without a pad; only the pulse's rumbled flag tells whether
    // a motor ran.
    EXPECT_TRUE(service.PerformHapticFeedback(HapticService::VIRTUAL_KEY));
    EXPECT_FALSE(service.Pulses().back().rumbled) << "no pad plugged in";

    const int pad = AttachVirtualPad("Test Pad");
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_EQ(service.ActiveControllerName(), "Test Pad");
    service.PerformHapticFeedback(HapticService::VIRTUAL_KEY);
    EXPECT_TRUE(service.Pulses().back().rumbled);
    // An ASSERT, because the next lines index the list.
    ASSERT_EQ(s_rumbles.size(), 1u);
    EXPECT_GT(s_rumbles[0].low, 0);
    EXPECT_GT(s_rumbles[0].high, 0);
    // A second pulse while the first still runs lengthens it (SDL sends an unchanged rumble only once).
    service.PerformHapticFeedback(HapticService::VIRTUAL_KEY);
    EXPECT_TRUE(service.Pulses().back().rumbled);

    // Unplugged mid-run: the next pulse is still recorded, nothing rumbles and nothing breaks.
    SDL_JoystickDetachVirtual(pad);
    s_rumbles.clear();
    service.PerformHapticFeedback(HapticService::VIRTUAL_KEY);
    EXPECT_FALSE(service.Pulses().back().rumbled);
    EXPECT_TRUE(s_rumbles.empty());
    // One pulse without a pad, two with it and one after unplugging make four.
    EXPECT_EQ(service.PulseCount(), 4u);

    service.CloseGameControllers();
    EXPECT_FALSE(service.GameControllersOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}
