#pragma once

namespace VXCore::Stats
{
// The version of this build, as the usage statistics record it.
struct EmbededVersion
{
    static constexpr const char* Version = "0.0.1.0";
};
} // namespace VXCore::Stats
