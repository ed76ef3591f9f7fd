#include "HapticsManager.h"

#include "HapticsAccess.h"
#include "HapticsAndroid.h"

#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/save/BucketHaptic.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/ui/Selectable.h"

#include <cmath>
#include <random>

namespace VXHaptics::Haptics
{
namespace
{
constexpr bool DEFAULT_ENABLED = true;
// A draw's top 24 bits, scaled into [0, 1).
constexpr int UNIT_DROPPED_BITS = 8;
constexpr double UNIT_SCALE = 16777216.0;
} // namespace

HapticsManager::HapticsManager() = default;
HapticsManager::~HapticsManager() = default;

void HapticsManager::Initialise()
{
    m_haptics = std::make_unique<HapticsAndroid>();
    m_supported = m_haptics->IsSupported();
}

bool HapticsManager::Enabled() const
{
    return VXCore::Tovaro::GetBool(VXCore::SaveData::BucketHaptic::HAPTIC_ENABLED, DEFAULT_ENABLED);
}

void HapticsManager::SetEnabled(bool enabled)
{
    VXCore::Tovaro::SetBool(VXCore::SaveData::BucketHaptic::HAPTIC_ENABLED, enabled);
}

void HapticsManager::Trigger(HapticType type)
{
    if (m_haptics && m_supported && Enabled())
    {
        m_haptics->Trigger(static_cast<int>(type));
    }
}

platform::RoutineHandle HapticsManager::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                                     HapticType hapticType, bool useRealTime)
{
    return StartRoutine(PlayBurstSequence(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime));
}

platform::Routine HapticsManager::PlayBurstSequence(int hapticBurstAmount, float timeBetweenHapticsBurst,
                                                    HapticType hapticType, bool useRealTime)
{
    // Its own generator, so a burst never shifts the game's seeded random sequence.
    std::mt19937 random(static_cast<std::uint32_t>(platform::Clock::UtcNowMilliseconds()));
    // A broken gap bound would make every wait endless or meaningless; it then means no wait.
    const double gapBound =
        std::isfinite(timeBetweenHapticsBurst) && timeBetweenHapticsBurst > 0.0f ? timeBetweenHapticsBurst : 0.0;
    for (int i = 0; i < hapticBurstAmount; ++i)
    {
        // Each pulse checks support and the setting again.
        Trigger(hapticType);
        const double unit = static_cast<double>(random() >> UNIT_DROPPED_BITS) / UNIT_SCALE;
        co_await BurstGap(gapBound * unit, useRealTime);
    }
}

platform::Routine HapticsManager::BurstGap(double seconds, bool useRealTime)
{
    // Each wait kind in a coroutine of its own: clang 14 fails to split a coroutine that awaits both.
    return useRealTime ? RealTimeGap(seconds) : GameTimeGap(seconds);
}

platform::Routine HapticsManager::RealTimeGap(double seconds)
{
    co_await platform::WaitRealSeconds{seconds};
}

platform::Routine HapticsManager::GameTimeGap(double seconds)
{
    co_await platform::WaitSeconds{seconds};
}

void HapticsManager::Update()
{
    if (!platform::Input::GetMouseButtonDown(0) || !Enabled())
    {
        return;
    }
    const platform::Selectable* selected = platform::Selectable::CurrentSelected();
    if (!selected || !selected->IsInteractable() || selected->GetNode().tag == DONT_TRIGGER_HAPTIC_TAG)
    {
        return;
    }
    VXCore::Vovirare::Instance().Haptics().Trigger(HapticType::SELECTION);
}
} // namespace VXHaptics::Haptics

PLATFORM_COMPONENT(VXHaptics::Haptics::HapticsManager)
