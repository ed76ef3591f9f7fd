#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

// The preference store's messages go through these two calls so that the engine logger can take them over in one
// place.
namespace platform::prefs_log
{
inline void Warning(std::string_view message)
{
    spdlog::warn("{}", message);
}

inline void Error(std::string_view message)
{
    spdlog::error("{}", message);
}
} // namespace platform::prefs_log
