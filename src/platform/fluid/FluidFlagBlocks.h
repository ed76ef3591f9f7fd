#pragma once

#include <cstdint>
#include <cstring>

namespace platform::fluid_blocks
{
// Per-cell and per-face flags are bytes; reading eight as one word lets the grid passes jump over runs of air.
constexpr int BLOCK = 8;

inline std::uint64_t Block(const std::uint8_t* flags)
{
    std::uint64_t word;
    std::memcpy(&word, flags, sizeof word);
    return word;
}
} // namespace platform::fluid_blocks
