#pragma once

#include <string>
#include <string_view>

namespace VXCore::Utils
{
// Standard Base64 (RFC 4648 alphabet, '=' padding).
class Base64
{
  public:
    static std::string Encode(std::string_view bytes);

    // Decodes `text` into `bytes`, ignoring spaces, tabs and line breaks. Returns false for any other character
    // outside the alphabet, misplaced padding or a length that is not a whole number of groups.
    static bool Decode(std::string_view text, std::string& bytes);
};
} // namespace VXCore::Utils
