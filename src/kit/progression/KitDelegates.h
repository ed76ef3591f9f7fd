#pragma once

#include "platform/scene/Delegate.h"

#include <cstdint>
#include <string>

namespace VXGameplay
{
// The kit's static callback types, named as the kit names them.
using BaiscDelegate = platform::Delegate<>;
using LongDelegate = platform::Delegate<std::int64_t>;
using IntDelegate = platform::Delegate<std::int32_t>;
using FloatDelegate = platform::Delegate<float>;
using StringDelegate = platform::Delegate<const std::string&>;
using StringLongDelegate = platform::Delegate<const std::string&, std::int64_t>;
using LevelUpDelegate = platform::Delegate<std::int32_t, std::int32_t>;
} // namespace VXGameplay
