#pragma once

#include "ValueTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace VXCore::SaveData
{
// The form of one bucket in the preference store: {"version": "0.0.1.0", "compressed": true, "data": ...} where
// data is the Base64 text of the GZip-compressed JSON of the value table.
class BucketCodec
{
  public:
    static constexpr const char* VERSION = "0.0.1.0";
    // A value table larger than this is taken as damage rather than data.
    static constexpr std::size_t MAX_DECOMPRESSED_BYTES = 16 * 1024 * 1024;

    // The compressed form, or the plain JSON of the table when compression fails.
    static std::string Encode(const ValueTable& table);
    static std::string EncodeUncompressed(const ValueTable& table);

    // Reads either form. An empty entry gives an empty table. Returns false, with `error` describing what is wrong,
    // for anything that is not a readable value table; `table` is then empty.
    static bool Decode(std::string_view entry, ValueTable& table, std::string& error);
};
} // namespace VXCore::SaveData
