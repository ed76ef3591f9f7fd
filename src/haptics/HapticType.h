#pragma once

#include <cstdint>

namespace VXHaptics::Haptics
{
// The kinds of pulse game code asks for; back ends may give several kinds the same feel. Also reachable as
// HapticsManager::HapticType.
enum class HapticType : std::int32_t
{
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7
};
} // namespace VXHaptics::Haptics
