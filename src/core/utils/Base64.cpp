/*
 * Converts bytes to Base64 text and back with one alphabet for both directions: Encode indexes it
 * directly, Decode uses a reverse table built from it at compile time. Both work through a 24-bit
 * group, three bytes on one side and four six-bit characters on the other.
 */
#include "Base64.h"

#include <array>
#include <cstdint>

namespace VXCore::Utils
{
namespace
{
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that they cannot collide with the decoded values 0 to 63.
constexpr std::int8_t INVALID = -1;
constexpr std::int8_t PADDING = -2;
constexpr std::int8_t SKIPPED = -3;

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table)
    {
        entry = INVALID;
    }
    for (int i = 0; i < 64; ++i)
    {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    }
    table['='] = PADDING;
    for (const char c : {' ', '\t', '\r', '\n'})
    {
        table[static_cast<unsigned char>(c)] = SKIPPED;
    }
    return table;
}

constexpr std::array<std::int8_t, 256> DECODE_TABLE = MakeDecodeTable();
} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // Going through unsigned char keeps a byte of 0x80 or above from sign-extending over its
        // neighbours' bits.
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 2]));
        text += ALPHABET[group >> 18 & 63];
        text += ALPHABET[group >> 12 & 63];
        text += ALPHABET[group >> 6 & 63];
        text += ALPHABET[group & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One or two bytes remain; the missing ones count as zero bits, so "M" becomes "TQ==".
    if (left > 0)
    {
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2)
        {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        text += ALPHABET[group >> 18 & 63];
        text += ALPHABET[group >> 12 & 63];
        text += left == 2 ? ALPHABET[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

bool Base64::Decode(std::string_view text, std::string& bytes)
{
    // Groups are appended as they complete, so after a false return `bytes` may hold the part
    // decoded so far.
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (const char c : text)
    {
        const std::int8_t value = DECODE_TABLE[static_cast<unsigned char>(c)];
        if (value == SKIPPED)
        {
            continue;
        }
        if (value == INVALID)
        {
            return false;
        }
        if (value == PADDING)
        {
            // Padding may only fill the last one or two places of the final group.
            if (inGroup < 2)
            {
                return false;
            }
            ++padding;
            // Zero bits stand in for the padded place, keeping the real bytes at their usual
            // shifts: "TQ==" gives 0x4D0000, whose top byte is "M".
            group <<= 6;
        }
        else
        {
            // Catches data inside a padded group, as in "TQ=A", and after one, because the count
            // is not reset.
            if (padding > 0)
            {
                return false;
            }
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        if (++inGroup == 4)
        {
            bytes += static_cast<char>(group >> 16 & 0xFF);
            if (padding < 2)
            {
                bytes += static_cast<char>(group >> 8 & 0xFF);
            }
            if (padding < 1)
            {
                bytes += static_cast<char>(group & 0xFF);
            }
            group = 0;
            inGroup = 0;
            if (padding > 0)
            {
                // Nothing but whitespace may follow a padded group.
                padding = 3;
            }
        }
    }
    // Empty or all-whitespace text succeeds with no bytes.
    return inGroup == 0;
}
} // namespace VXCore::Utils
