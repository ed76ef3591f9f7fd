#pragma once

#include "platform/data/ComponentRegistry.h"

#include <cstdint>

namespace VXGameplay
{
// How a progress-reward flow ended.
enum class Result : std::int32_t
{
    AdRewardShown = 0,    // the item was awarded
    RewardRejected = 1,   // the player declined it
    RewardInProgress = 2, // not yet at 100 %; the pop-up closed by itself
    PopupNotShown = 3     // no pop-up was opened
};
PLATFORM_ENUM(Result, {{"AdRewardShown", Result::AdRewardShown},
                       {"RewardRejected", Result::RewardRejected},
                       {"RewardInProgress", Result::RewardInProgress},
                       {"PopupNotShown", Result::PopupNotShown}})

const char* ResultName(Result result);
} // namespace VXGameplay
