/*
 * Follows haptics from start-up to the pulses that the platform service records. The fixture boots
 * the core on a bare engine with a fixed clock and a chosen memory size; the tests then trigger
 * pulses through the manager, the access object, the core's shortcut or real pointer presses, and
 * count what the service received. Service, clock, time scale and preferences are shared by the
 * whole process, so they are set before the start-up and put back after each test.
 */
#include "haptics/HapticsManager.h"

#include "core/Bootstrap.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/BucketCodec.h"
#include "core/save/BucketHaptic.h"
#include "haptics/HapticsAccess.h"
#include "haptics/HapticsAndroid.h"
#include "platform/haptics/HapticService.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

using platform::HapticService;
using VXHaptics::Haptics::HapticsAndroid;
using VXHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;
using VXCore::SaveData::BucketHaptic;

namespace
{
// A power of two, so that frame times add up without rounding error: 64 frames are exactly half a
// second.
constexpr float FRAME = 1.0f / 128.0f;

// Looked up afresh on each call. It can still be asked after the start-up node is destroyed, when
// its manager is null.
VXHaptics::Haptics::HapticsAccess& Access()
{
    return VXCore::Vovirare::Instance().Haptics();
}

class Haptics : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Opened before the start-up runs, so that it finds an empty store and the defaults apply.
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        // A burst's random gaps come from a generator seeded by the clock.
        platform::Clock::SetOverrideMilliseconds(1'700'000'000'000);
        // Support is decided when the manager initialises, so the memory size must be in place
        // before the node below is switched on.
        Service().SetSystemMemoryOverride(4096);
        Service().ClearPulses();

        platform::Node* node = platform::Node::Create("Bootstrap");
        // Kept inactive while it is put together, so that both components are there when the
        // start-up begins.
        node->SetActive(false);
        node->AddComponent<VXCore::Bootstrap>();
        node->AddComponent<ProjectSaveDataInterface>();
        node->SetActive(true);
        m_manager = Access().Manager();
        ASSERT_NE(m_manager, nullptr);
    }

    void TearDown() override
    {
        // The pause test changes the time scale; left at 0 it would hold up scaled waits in
        // whatever test comes next.
        platform::Time::timeScale = 1.0f;
        platform::Clock::SetOverrideMilliseconds(0);
        Service().SetSystemMemoryOverride(std::nullopt);
        Service().ClearPulses();
        platform::PreferenceStore::Instance().DeleteAll();
    }

    static HapticService& Service()
    {
        return HapticService::Instance();
    }
    // Counts from the last ClearPulses, not from the start of the program.
    static std::uint64_t Pulses()
    {
        return Service().PulseCount();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_engine.Tick(FRAME);
        }
    }

    // Ticks until the routine ends, at most `limit` frames; the frames it took.
    int RunToEnd(platform::RoutineHandle handle, int limit)
    {
        int frames = 0;
        // The limit keeps a stalled routine from hanging the test. A result equal to the limit
        // does not tell whether the routine ended, so callers check that separately.
        while (m_engine.Routines().IsRunning(handle) && frames < limit)
        {
            Tick();
            ++frames;
        }
        return frames;
    }

    // A root canvas with one image button in its middle; the middle of the 540 x 960 screen presses it.
    platform::Button& MakeButton()
    {
        platform::Node* canvas = platform::Node::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        platform::Node* node = platform::Node::Create("Play", canvas);
        node->AddComponent<platform::RectTransform>().m_sizeDelta = {300, 120};
        node->AddComponent<platform::Image>();
        return node->AddComponent<platform::Button>();
    }

    // The event is only queued here; the tick that follows delivers it, so its effects can be
    // checked on return.
    void Pointer(platform::Input::PointerAction action, platform::Vector2 pixels)
    {
        platform::Input::QueuePointer(action, pixels);
        Tick();
    }

    void Tap(platform::Vector2 pixels)
    {
        Pointer(platform::Input::PointerAction::Press, pixels);
        Pointer(platform::Input::PointerAction::Release, pixels);
    }

    // Members are destroyed in reverse order: the engine goes before the folder that holds its
    // saves.
    ScopedTempDirectory m_dir;
    platform::Engine m_engine;
    HapticsManager* m_manager = nullptr;
};
} // namespace

TEST_F(Haptics, StartUpPutsTheManagerOnAHapticsNodeAndEveryKindGivesTheKeyPressPulse)
{
    platform::Node* node = platform::Node::FindByName("Haptics");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetComponent<HapticsManager>(), m_manager);
    EXPECT_EQ(node->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_TRUE(Access().GetEnabled()) << "a fresh install has haptics on";
    EXPECT_TRUE(Access().GetSupported());

    VXCore::Tovaro::TriggerHaptics(HapticType::HEAVY);
    // Relies on the kinds being numbered from 0 without gaps and on FAIL being the last.
    for (int kind = 0; kind <= static_cast<int>(HapticType::FAIL); ++kind)
    {
        Access().Trigger(static_cast<HapticType>(kind));
    }
    // One pulse from the shortcut and eight from the loop, so a further kind changes this number.
    EXPECT_EQ(Pulses(), 9u);
    for (const HapticService::Pulse& pulse : Service().Pulses())
    {
        EXPECT_EQ(pulse.feedbackConstant, HapticService::VIRTUAL_KEY);
    }

    // The start-up's end takes the access and the node with it.
    platform::DestroyImmediate(&VXCore::Bootstrap::Instance()->GetNode());
    // With the manager gone, the same shortcut call must be harmless and add nothing to the nine.
    EXPECT_EQ(Access().Manager(), nullptr);
    VXCore::Tovaro::TriggerHaptics(HapticType::HEAVY);
    EXPECT_EQ(Pulses(), 9u);
    Tick();
    EXPECT_EQ(platform::Node::FindByName("Haptics"), nullptr);
}

TEST_F(Haptics, SettingIsStoredAndSilencesEveryPulseWhileSupportStays)
{
    platform::Button& button = MakeButton();
    Access().SetEnabled(false);
    EXPECT_FALSE(m_manager->Enabled());
    // The fallback passed is true, so false can only come from the stored value.
    EXPECT_FALSE(VXCore::Tovaro::GetBool(BucketHaptic::HAPTIC_ENABLED, true));
    // Writes the bucket out, so that the raw stored string can be decoded below; there the flag is
    // the number 0.
    VXCore::Tovaro::Save();
    VXCore::SaveData::ValueTable table;
    std::string error;
    ASSERT_TRUE(VXCore::SaveData::BucketCodec::Decode(
        platform::PreferenceStore::Instance().GetString(BucketHaptic::BUCKET_KEY), table, error))
        << error;
    EXPECT_EQ(table[BucketHaptic::HAPTIC_ENABLED], 0);

    m_manager->Trigger(HapticType::HEAVY);
    m_manager->TriggerBurst(5, 0.1f, HapticType::MEDIUM, false);
    Tap({270, 480});
    // Half a second is enough for the whole burst, had it been allowed: five pulses have four gaps
    // of at most 0.1 s, so 0.4 s and a few frames.
    Tick(64);
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_EQ(platform::Selectable::CurrentSelected(), &button) << "the press itself still works";
    EXPECT_TRUE(Access().GetSupported());

    Access().SetEnabled(true);
    Tap({270, 480});
    EXPECT_EQ(Pulses(), 1u);
}

TEST_F(Haptics, SupportIsDecidedOnceFromDeviceMemory)
{
    struct Case
    {
        int megabytes;
        bool supported;
    };
    // 1023 and 1024 stand on either side of the threshold; 0 must count as unsupported too.
    for (const Case& c : {Case{0, false}, Case{512, false}, Case{1023, false}, Case{1024, true}, Case{8192, true}})
    {
        SCOPED_TRACE(c.megabytes);
        Service().SetSystemMemoryOverride(c.megabytes);
        // Run again for each case, because the manager reads the memory size here and not at each
        // trigger.
        m_manager->Initialise();
        EXPECT_EQ(m_manager->Supported(), c.supported);
        EXPECT_EQ(HapticsAndroid().IsSupported(), c.supported);
        // Pulses pile up over the cases, so only the difference belongs to this one.
        const std::uint64_t before = Pulses();
        m_manager->Trigger(HapticType::LIGHT);
        EXPECT_EQ(Pulses() - before, c.supported ? 1u : 0u);
    }
    // Fixed at initialisation: the device does not change under a running game.
    Service().SetSystemMemoryOverride(512);
    // The last case left support on, and 512 MB would turn it off if it were read again.
    EXPECT_TRUE(m_manager->Supported());
}

TEST_F(Haptics, PressedInteractiveControlPulsesOnceUnlessTaggedDontTriggerHaptic)
{
    platform::Button& button = MakeButton();
    Pointer(platform::Input::PointerAction::Press, {270, 480});
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_EQ(Service().Pulses().back().frame, platform::Time::frameCount) << "in the frame of the press";
    Tick(10);
    Pointer(platform::Input::PointerAction::Release, {270, 480});
    EXPECT_EQ(Pulses(), 1u) << "holding and releasing add nothing";

    Tap({20, 20});
    EXPECT_EQ(Pulses(), 1u) << "a press beside every control";

    // The tag silences a control that is otherwise fully usable.
    button.GetNode().tag = HapticsManager::DONT_TRIGGER_HAPTIC_TAG;
    Tap({270, 480});
    EXPECT_EQ(Pulses(), 1u);

    // The tag is cleared first, so that being non-interactable is the only reason left for
    // silence.
    button.GetNode().tag = "Untagged";
    button.SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(Pulses(), 1u);
    button.SetInteractable(true);
    Tap({270, 480});
    EXPECT_EQ(Pulses(), 2u);
}

TEST_F(Haptics, BurstOfFifteenEndsWithinOneAndAHalfSecondsOfGameTime)
{
    const float start = platform::Time::time;
    const platform::RoutineHandle burst = m_manager->TriggerBurst(15, 0.1f, HapticType::MEDIUM, false);
    // No tick has run yet, so this pulse was given inside the call itself.
    EXPECT_EQ(Pulses(), 1u) << "the first pulse comes at once";
    RunToEnd(burst, 1000);
    EXPECT_FALSE(m_engine.Routines().IsRunning(burst));
    EXPECT_EQ(Pulses(), 15u);
    // Fifteen pulses have 14 gaps of at most 0.1 s, 1.4 s together; the rest is room for waits
    // that end on a frame boundary.
    EXPECT_LT(platform::Time::time - start, 1.5f);
    const auto& pulses = Service().Pulses();
    for (std::size_t i = 1; i < pulses.size(); ++i)
    {
        // A wait is only noticed as over on a frame, so a gap may run up to one frame past its
        // limit.
        EXPECT_LE(pulses[i].gameTime - pulses[i - 1].gameTime, 0.1f + FRAME) << "gap " << i;
    }

    // An amount of zero or less gives neither the immediate pulse nor a running routine.
    for (int amount : {0, -3})
    {
        const platform::RoutineHandle none = m_manager->TriggerBurst(amount, 0.1f, HapticType::MEDIUM, false);
        EXPECT_FALSE(m_engine.Routines().IsRunning(none));
    }
    EXPECT_EQ(Pulses(), 15u);
}

TEST_F(Haptics, BurstStallsWhileTheGameIsPausedUnlessItUsesRealTime)
{
    platform::Time::timeScale = 0.0f;
    const platform::RoutineHandle scaled = m_manager->TriggerBurst(15, 0.1f, HapticType::MEDIUM, false);
    // Over three seconds of real time, more than twice what the burst needs, yet only its
    // immediate pulse has come.
    Tick(400);
    EXPECT_EQ(Pulses(), 1u);
    EXPECT_TRUE(m_engine.Routines().IsRunning(scaled));

    // Drops the held burst's first pulse from the count, which matters for the sum at the end.
    Service().ClearPulses();
    const platform::RoutineHandle real = m_manager->TriggerBurst(15, 0.1f, HapticType::MEDIUM, true);
    const int frames = RunToEnd(real, 1000);
    EXPECT_EQ(Pulses(), 15u);
    // Game time stands still here, so the duration is worked out from the frames ticked.
    EXPECT_LT(static_cast<float>(frames) * FRAME, 1.5f);
    EXPECT_FALSE(m_engine.Routines().IsRunning(real));

    // Once the game runs again the held burst goes on to its end.
    platform::Time::timeScale = 1.0f;
    RunToEnd(scaled, 1000);
    // Fifteen from the real-time burst and the 14 the held one still owed, its first having been
    // cleared.
    EXPECT_EQ(Pulses(), 15u + 14u);
}
