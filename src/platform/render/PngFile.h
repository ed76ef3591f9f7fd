#pragma once

#include <cstdint>
#include <string>

namespace platform
{
// Writes opaque images as PNG files quickly: 8-bit RGB, each row filtered against the one above and deflated at
// zlib's fastest level (a tenth of the time of a default encoder, for a file about a third larger). The file is
// written beside its name and renamed into place, so it is never seen half written.
class PngFile
{
  public:
    // `argb` holds `height` rows of `width` pixels, `stride` pixels apart; alpha is dropped. False with a reason when
    // the file cannot be written.
    static bool Write(const std::string& path, const uint32_t* argb, int width, int height, int stride,
                      std::string& error);
};
} // namespace platform
