#pragma once

#include <string>
#include <vector>

namespace VXGameplay
{
// The rivals' display names in their fixed starting order.
struct RandomAINameLists
{
    static constexpr int PLAIN_COUNT = 255;
    static constexpr int RESTRICTED_COUNT = 270;

    // Names from many scripts: Latin, Han, hiragana and Hangul.
    static std::vector<std::string> Plain();
    // Latin-script names and free-form player handles only.
    static std::vector<std::string> Restricted();
};
} // namespace VXGameplay
