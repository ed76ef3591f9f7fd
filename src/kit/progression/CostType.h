#pragma once

#include "platform/data/ComponentRegistry.h"

#include <cstdint>

namespace VXGameplay
{
// The currency an upgrade button charges.
enum class CostType : std::int32_t
{
    MONEY = 0
};
PLATFORM_ENUM(CostType, {{"MONEY", CostType::MONEY}})
} // namespace VXGameplay
