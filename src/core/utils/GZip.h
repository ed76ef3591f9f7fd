#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VXCore::Utils
{
// GZip (RFC 1952) through zlib, readable and writable by any standard gzip tool.
class GZip
{
  public:
    // Compresses `data` into one GZip member. Returns false, with `error` set, when zlib fails.
    static bool Compress(std::string_view data, std::string& compressed, std::string& error);

    // Decompresses one or more concatenated GZip members. Fails on a damaged or truncated stream, on bytes after
    // the last member, and when the output would grow beyond `maxBytes`.
    static bool Decompress(std::string_view data, std::size_t maxBytes, std::string& decompressed, std::string& error);
};
} // namespace VXCore::Utils
