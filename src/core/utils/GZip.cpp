/*
 * Runs strings through zlib streams in both directions, collecting the output from a fixed buffer
 * round by round. Refill feeds the input and ZlibMessage words the failures. Once a stream has
 * started, each return from either method must end it first, because zlib keeps memory of its own
 * for it.
 */
#include "GZip.h"

#include <algorithm>
#include <zlib.h>

#include <array>
#include <limits>

namespace VXCore::Utils
{
namespace
{
// 15 bits of window, plus 16 to ask zlib for the GZip wrapper instead of the zlib one.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int MEMORY_LEVEL = 8;
// zlib counts bytes in unsigned int; larger inputs are fed in pieces of this size.
constexpr std::size_t MAX_PIECE = std::size_t{1} << 30;
constexpr std::size_t OUTPUT_CHUNK = 64 * 1024;

std::string ZlibMessage(const z_stream& stream, int result)
{
    // zlib leaves the message null for some failures; the result code is reported then.
    if (stream.msg)
    {
        return stream.msg;
    }
    return "zlib error " + std::to_string(result);
}

// Hands zlib the next piece of input once it has used up the last one.
void Refill(z_stream& stream, const unsigned char*& next, std::size_t& left)
{
    // `next` and `left` move past a piece as it is handed over, so `left` counts bytes zlib has
    // not been given, not bytes it has yet to consume.
    if (stream.avail_in == 0 && left > 0)
    {
        const std::size_t piece = std::min(left, MAX_PIECE);
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = static_cast<uInt>(piece);
        next += piece;
        left -= piece;
    }
}
} // namespace

bool GZip::Compress(std::string_view data, std::string& compressed, std::string& error)
{
    compressed.clear();
    z_stream stream{};
    int result =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    if (result != Z_OK)
    {
        error = "cannot start the compressor: " + ZlibMessage(stream, result);
        return false;
    }

    const auto* next = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    std::array<unsigned char, OUTPUT_CHUNK> buffer{};
    do
    {
        Refill(stream, next, left);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        // Refill has run, so zero left means zlib holds the last piece and may finish. Empty input
        // finishes at once and still yields a valid member.
        result = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR)
        {
            error = "compression failed: " + ZlibMessage(stream, result);
            deflateEnd(&stream);
            return false;
        }
        compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    } while (result != Z_STREAM_END);
    deflateEnd(&stream);
    return true;
}

bool GZip::Decompress(std::string_view data, std::size_t maxBytes, std::string& decompressed, std::string& error)
{
    decompressed.clear();
    if (data.empty())
    {
        error = "the stream is empty";
        return false;
    }
    z_stream stream{};
    int result = inflateInit2(&stream, GZIP_WINDOW_BITS);
    if (result != Z_OK)
    {
        error = "cannot start the decompressor: " + ZlibMessage(stream, result);
        return false;
    }

    const auto* next = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    std::array<unsigned char, OUTPUT_CHUNK> buffer{};
    bool finished = false;
    for (;;)
    {
        Refill(stream, next, left);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - stream.avail_out;
        // Subtracting cannot wrap, since the output never exceeds the limit, whereas a sum could
        // overflow. With a limit of 100000, a first chunk of 65536 leaves room for 34464, so a
        // second full chunk is refused before being appended.
        if (produced > maxBytes - decompressed.size())
        {
            error = "the data decompresses to more than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        decompressed.append(reinterpret_cast<const char*>(buffer.data()), produced);

        const bool inputUsedUp = stream.avail_in == 0 && left == 0;
        if (result == Z_STREAM_END)
        {
            if (inputUsedUp)
            {
                finished = true;
                break;
            }
            // Another member follows, as gzip allows.
            inflateReset(&stream);
            // The reset keeps the input position, so the next round starts at the byte after the
            // finished member.
            continue;
        }
        // Z_OK goes round again even with the input used up, as output may still be pending. When
        // no progress is possible, inflate returns Z_BUF_ERROR, which then means truncation.
        if (result == Z_OK || (result == Z_BUF_ERROR && !inputUsedUp))
        {
            continue;
        }
        error = result == Z_BUF_ERROR ? std::string("the stream is truncated")
                                      : "the stream is damaged: " + ZlibMessage(stream, result);
        break;
    }
    inflateEnd(&stream);
    if (!finished)
    {
        // A failed call hands back no partial output.
        decompressed.clear();
    }
    return finished;
}
} // namespace VXCore::Utils
