#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

// The framework's messages go through these calls so that the engine logger can take them over in one place.
namespace VXCore::core_log
{
inline void Info(std::string_view message)
{
    spdlog::info("{}", message);
}

inline void Warning(std::string_view message)
{
    spdlog::warn("{}", message);
}

inline void Error(std::string_view message)
{
    spdlog::error("{}", message);
}
} // namespace VXCore::core_log
