#pragma once

#include "core/utils/Base64.h"
#include "core/utils/GZip.h"

#include <string>

// Builds bucket entries the way another writer (or damage) might leave them.
namespace save_test
{
inline std::string GZipOf(const std::string& text)
{
    std::string compressed;
    std::string error;
    VXCore::Utils::GZip::Compress(text, compressed, error);
    return compressed;
}

inline std::string CompressedEntryWithData(const std::string& base64)
{
    return R"({"version":"0.0.1.0","compressed":true,"data":")" + base64 + R"("})";
}

inline std::string CompressedEntry(const std::string& tableJson)
{
    return CompressedEntryWithData(VXCore::Utils::Base64::Encode(GZipOf(tableJson)));
}
} // namespace save_test
