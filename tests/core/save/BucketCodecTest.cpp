/*
 * Pins down the text form of a save bucket and how BucketCodec reads it back. Encode turns a
 * ValueTable into JSON, compresses it with GZip, wraps it in Base64 and puts it in an outer JSON
 * object with a version and a compressed flag; Decode goes the other way and also accepts
 * uncompressed entries. The tests cover the exact written text, the number types after reading,
 * and the refusal of damaged input with a reason and an empty table. The last one checks how
 * SaveJson writes text that is not UTF-8.
 */
#include "core/save/BucketCodec.h"

#include "core/save/SaveJson.h"
#include "core/utils/Base64.h"
#include "core/utils/GZip.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "save/SaveTestEntries.h"

using VXCore::SaveData::BucketCodec;
using VXCore::SaveData::SaveJson;
using VXCore::SaveData::ValueTable;

namespace
{
// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. After a failed
// decode the caller therefore goes on with the table as Decode left it.
ValueTable MustDecode(const std::string& entry)
{
    ValueTable table;
    std::string error;
    EXPECT_TRUE(BucketCodec::Decode(entry, table, error)) << error;
    return table;
}
} // namespace

TEST(BucketCodec, WritesVersionCompressedFlagAndBase64GZipOfTheTableJson)
{
    const ValueTable table = {{"progress_manager_level", 4}, {"simple_bank_money", "5000000000"}};
    const std::string entry = BucketCodec::Encode(table);

    const std::string prefix = R"({"version":"0.0.1.0","compressed":true,"data":")";
    // The prefix ends with the opening quote of the data and the last two characters are its
    // closing quote and the brace. Both are asserted first, so the substr below cuts out exactly
    // the Base64 text.
    ASSERT_EQ(entry.substr(0, prefix.size()), prefix);
    ASSERT_EQ(entry.substr(entry.size() - 2), "\"}");
    const std::string base64 = entry.substr(prefix.size(), entry.size() - prefix.size() - 2);

    std::string compressed;
    ASSERT_TRUE(VXCore::Utils::Base64::Decode(base64, compressed));
    std::string json;
    std::string error;
    ASSERT_TRUE(VXCore::Utils::GZip::Decompress(compressed, BucketCodec::MAX_DECOMPRESSED_BYTES, json, error));
    // The layers are undone by hand and the text is compared byte for byte, so key order, missing
    // spaces and the quotes around the big number all matter.
    EXPECT_EQ(json, R"({"progress_manager_level":4,"simple_bank_money":"5000000000"})");

    EXPECT_EQ(MustDecode(entry), table);
}

TEST(BucketCodec, ReadsEntriesWithoutCompressionAsTheTableItself)
{
    // With no "compressed" member the entry is itself the table. With the flag false, "data" holds
    // the table as JSON text, and an empty entry decodes successfully to an empty table.
    const ValueTable table = MustDecode(R"({"stats_boot_count": 3, "current_install_version": "0.0.1.0"})");
    EXPECT_EQ(table.at("stats_boot_count"), 3);
    EXPECT_EQ(table.at("current_install_version"), "0.0.1.0");

    const ValueTable plain = MustDecode(R"({"compressed": false, "data": "{\"a\": 1}"})");
    EXPECT_EQ(plain.at("a"), 1);
    EXPECT_TRUE(MustDecode("").empty());
}

TEST(BucketCodec, NumbersWithAPointAreFloatsOthersIntegers)
{
    const ValueTable table = MustDecode(save_test::CompressedEntry(R"({"point": 0.1, "whole": 3.0, "int": 7,
        "big": 5000000000, "exp": 1e5, "huge": 1.5e300, "neg": -2147483648})"));

    EXPECT_TRUE(table.at("point").is_number_float());
    // Values with a fraction are narrowed to float and widened again, so 0.1 comes back as roughly
    // 0.10000000149, not as the double nearest to 0.1.
    EXPECT_EQ(table.at("point").get<double>(), static_cast<double>(0.1f));
    EXPECT_TRUE(table.at("whole").is_number_float());
    EXPECT_TRUE(table.at("int").is_number_integer());
    EXPECT_EQ(table.at("big").get<std::int64_t>(), 5000000000);
    // An exponent is enough to make a number a float, even without a point.
    EXPECT_TRUE(table.at("exp").is_number_float());
    // Beyond the float range the double is kept rather than turned into infinity.
    EXPECT_EQ(table.at("huge").get<double>(), 1.5e300);
    EXPECT_EQ(table.at("neg").get<std::int64_t>(), -2147483648);
}

TEST(BucketCodec, WrittenFloatsComeBackExactly)
{
    ValueTable table;
    for (const float value : {0.1f, 1.0f / 3.0f, -0.0f, 3.0f, 1e-30f, 3.4e38f})
    {
        // The size is read before the new key is inserted, so the keys run from f0 to f5.
        table["f" + std::to_string(table.size())] = static_cast<double>(value);
    }
    const ValueTable back = MustDecode(BucketCodec::Encode(table));
    for (const auto& [key, value] : table)
    {
        SCOPED_TRACE(key);
        // Whole values such as 3.0f must keep a mark of being floats in the text, or they would be
        // read back as integers.
        EXPECT_TRUE(back.at(key).is_number_float());
        EXPECT_EQ(back.at(key).get<double>(), value.get<double>());
    }
}

TEST(BucketCodec, UnreadableEntriesAreRefusedWithTheReason)
{
    const std::string validEntry = BucketCodec::Encode({{"a", 1}});
    struct Case
    {
        const char* name;
        std::string entry;
        // A fragment that the error must contain, not the whole message.
        const char* reason;
    };
    // The cases go through the layers from outside in: outer JSON, its members, Base64, GZip, then
    // the inner JSON. The oversized case exceeds the cap by just the 9 characters around its
    // spaces. The nested arrays must fail for their depth, not for being no table.
    const Case cases[] = {
        {"not JSON", "{{{", "not valid JSON"},
        {"truncated entry", validEntry.substr(0, validEntry.size() / 2), "not valid JSON"},
        {"JSON array", "[1, 2]", "not a JSON table"},
        {"JSON text", "\"text\"", "not a JSON table"},
        {"compressed flag not boolean", R"({"compressed": "yes", "data": ""})", "neither true nor false"},
        {"data missing", R"({"compressed": true})", "\"data\" is missing"},
        {"data not text", R"({"compressed": true, "data": 5})", "not text"},
        {"bad Base64", save_test::CompressedEntryWithData("@@@@"), "not valid Base64"},
        {"not GZip", save_test::CompressedEntryWithData(VXCore::Utils::Base64::Encode("hello")), "GZip"},
        {"truncated GZip",
         save_test::CompressedEntryWithData(
             VXCore::Utils::Base64::Encode(save_test::GZipOf(R"({"a": 1})").substr(0, 12))),
         "truncated"},
        {"decompressed JSON invalid", save_test::CompressedEntry(R"({"a": )"), "decompressed data is not valid JSON"},
        {"decompressed value not a table", save_test::CompressedEntry("[1]"), "not a JSON table"},
        {"decompressed text not UTF-8", save_test::CompressedEntry("{\"a\": \"\xff\"}"), "not valid JSON"},
        {"over the size cap",
         save_test::CompressedEntry("{\"a\": \"" + std::string(BucketCodec::MAX_DECOMPRESSED_BYTES, ' ') + "\"}"),
         "more than"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), "deeper"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with an old value to prove that a failed Decode clears the table instead of
        // leaving earlier content in it.
        ValueTable table = {{"stale", 1}};
        std::string error;
        EXPECT_FALSE(BucketCodec::Decode(c.entry, table, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(table.empty());
    }
}

TEST(SaveJson, DumpKeepsNonUtf8TextAsReplacementCharacters)
{
    std::string error;
    // The byte 0xFF cannot occur in UTF-8, and the JSON library's default dump throws on it. Dump
    // writes U+FFFD instead, the three bytes EF BF BD, so one bad string does not stop a table
    // from being written. Reading is stricter: Decode refuses such a byte.
    const auto parsed = SaveJson::Parse(SaveJson::Dump(nlohmann::json("bad \xff byte")), error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->get<std::string>(), "bad \xEF\xBF\xBD byte");
}
