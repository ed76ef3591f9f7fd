/*
 * Checks that GZip output has the standard header and unpacks to the same text, and that a bad
 * stream or one too large for the caller's limit is refused with a message and an empty result.
 */
#include "core/utils/GZip.h"

#include <gtest/gtest.h>

using VXCore::Utils::GZip;

namespace
{
// 1 << 30 bytes is 1 GiB, far more than any input here unpacks to.
constexpr std::size_t NO_LIMIT = 1 << 30;

std::string Compressed(const std::string& text)
{
    std::string compressed;
    std::string error;
    EXPECT_TRUE(GZip::Compress(text, compressed, error)) << error;
    return compressed;
}
} // namespace

TEST(GZip, RoundTripsAndWritesAGZipHeader)
{
    const std::string text = R"({"simple_bank_money":"5000000000"})";
    const std::string compressed = Compressed(text);
    // 18 bytes are the 10-byte header plus the 8-byte trailer; asserted before the bytes are
    // indexed.
    ASSERT_GE(compressed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x8b);
    EXPECT_EQ(compressed[2], 8); // deflate

    std::string decompressed;
    std::string error;
    ASSERT_TRUE(GZip::Decompress(compressed, NO_LIMIT, decompressed, error)) << error;
    EXPECT_EQ(decompressed, text);
}

TEST(GZip, ReadsConcatenatedMembersAsGzipDoes)
{
    std::string decompressed;
    std::string error;
    ASSERT_TRUE(GZip::Decompress(Compressed("abc") + Compressed("def"), NO_LIMIT, decompressed, error)) << error;
    EXPECT_EQ(decompressed, "abcdef");
}

TEST(GZip, RefusesDamagedTruncatedAndOversizedStreams)
{
    std::string text;
    for (int i = 0; text.size() < 100000; ++i)
    {
        text += std::to_string(i * 7919 % 10007) + ",";
    }
    const std::string good = Compressed(text);
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    std::string badCrc = good;
    // A gzip trailer is 4 bytes of CRC-32 followed by 4 of length, so the sixth byte from the end
    // lies in the checksum.
    badCrc[badCrc.size() - 6] = static_cast<char>(badCrc[badCrc.size() - 6] ^ 1);

    struct Case
    {
        const char* name;
        std::string data;
        std::size_t limit;
        const char* message;
    };
    // Cutting 4 bytes removes just the length field, so even a stream whose data is whole counts
    // as truncated.
    const Case cases[] = {
        {"empty", "", NO_LIMIT, "empty"},
        {"not gzip", "plain text", NO_LIMIT, "damaged"},
        {"truncated", good.substr(0, good.size() - 4), NO_LIMIT, "truncated"},
        {"flipped byte", flipped, NO_LIMIT, "damaged"},
        {"wrong checksum", badCrc, NO_LIMIT, "damaged"},
        {"trailing garbage", good + "garbage", NO_LIMIT, "damaged"},
        {"over the limit", good, text.size() - 1, "more than"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts non-empty to prove that a failure clears it.
        std::string decompressed = "stale";
        std::string error;
        EXPECT_FALSE(GZip::Decompress(c.data, c.limit, decompressed, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(decompressed.empty());
    }

    // The limit is inclusive: text.size() passes where text.size() - 1 was refused.
    std::string exact;
    std::string error;
    EXPECT_TRUE(GZip::Decompress(good, text.size(), exact, error)) << error;
}
