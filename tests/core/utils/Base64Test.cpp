/*
 * Checks Base64 both ways: known pairs with their padding, blanks tolerated inside text, and
 * malformed text refused.
 */
#include "core/utils/Base64.h"

#include <gtest/gtest.h>

using VXCore::Utils::Base64;

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    // One to six letters cover each padding length twice; the last entry states its length of 3,
    // because its leading NUL would otherwise end the string.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : vectors)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64::Encode(bytes), text);
        std::string decoded;
        ASSERT_TRUE(Base64::Decode(text, decoded));
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(Base64, DecodingSkipsLineBreaksAndSpaces)
{
    std::string decoded;
    ASSERT_TRUE(Base64::Decode("Zm9v\r\nYmFy \t", decoded));
    EXPECT_EQ(decoded, "foobar");
}

TEST(Base64, DecodingRejectsMalformedText)
{
    // Wrong length, misplaced or surplus padding, and a foreign character each have to fail.
    for (const char* text : {"Zm9", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm=v", "=Zm9"})
    {
        SCOPED_TRACE(text);
        std::string decoded;
        EXPECT_FALSE(Base64::Decode(text, decoded));
    }
}
