/*
 * Encodes an ARGB image as an 8-bit RGB PNG and puts it in place under its final name. Write
 * checks the arguments, opens a temporary file and sends out the signature, the header chunk, the
 * image data and the end chunk in that order, stopping at the first failure. WriteImageData
 * streams filtered rows through one zlib stream whose output buffer becomes an IDAT chunk whenever
 * it fills. Failures travel back as false with a reason, which Write joins to the path.
 */
#include "PngFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform
{
namespace
{
// Size of the deflate output buffer, and so the largest IDAT payload.
constexpr size_t CHUNK_BYTES = 1 << 16;

void PutBigEndian(std::vector<unsigned char>& out, uint32_t value)
{
    // A width of 800 is 0x00000320 and goes out as the bytes 00 00 03 20.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// One PNG chunk: length, type, data, and the CRC of type and data.
bool WriteChunk(std::FILE* file, const char* type, const unsigned char* data, size_t size)
{
    std::vector<unsigned char> head;
    // The length counts the data alone, without the type or the CRC.
    PutBigEndian(head, static_cast<uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // An empty chunk passes a null pointer, for which zlib's crc32 returns its starting value and
    // would lose the sum over the type.
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<unsigned char> tail;
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
}

// The image data: every row as RGB with the "up" filter (each byte less the one above it), deflated at the fastest
// level and written in IDAT chunks as the stream fills them.
bool WriteImageData(std::FILE* file, const uint32_t* argb, int width, int height, int stride, std::string& why)
{
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK)
    {
        why = "zlib could not start";
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // `above` starts as zeros because PNG defines the row above the first one as zero. `row` has
    // one extra byte in front for the filter type.
    std::vector<unsigned char> row(rowBytes + 1), above(rowBytes, 0), current(rowBytes);
    std::vector<unsigned char> out(CHUNK_BYTES);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    // Runs deflate until it has taken the row, or, with Z_FINISH, until the stream has ended.
    // Output that doesn't fill the buffer stays there for the next call, so chunks follow the
    // buffer size and not the rows.
    auto drain = [&](int flush) {
        for (;;)
        {
            const int rc = deflate(&stream, flush);
            if (rc == Z_STREAM_ERROR)
                return false;
            // A full buffer must be written out before deflate can go on; at the end of the stream
            // the partly filled one goes out too.
            if (stream.avail_out == 0 || (flush == Z_FINISH && rc == Z_STREAM_END))
            {
                const size_t used = out.size() - stream.avail_out;
                if (used > 0 && !WriteChunk(file, "IDAT", out.data(), used))
                    return false;
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                if (rc == Z_STREAM_END)
                    return true;
                continue;
            }
            if (flush != Z_FINISH && stream.avail_in == 0)
                return true;
        }
    };
    for (int y = 0; y < height && ok; ++y)
    {
        const uint32_t* source = argb + static_cast<size_t>(y) * static_cast<size_t>(stride);
        for (int x = 0; x < width; ++x)
        {
            current[3 * static_cast<size_t>(x)] = static_cast<unsigned char>(source[x] >> 16);
            current[3 * static_cast<size_t>(x) + 1] = static_cast<unsigned char>(source[x] >> 8);
            current[3 * static_cast<size_t>(x) + 2] = static_cast<unsigned char>(source[x]);
        }
        row[0] = 2; // up
        // The difference wraps modulo 256: 10 below 12 is stored as 254, and a decoder gets 254 +
        // 12 = 266, which is 10 again.
        for (size_t i = 0; i < rowBytes; ++i)
            row[i + 1] = static_cast<unsigned char>(current[i] - above[i]);
        // The swap makes this row the next one's reference without a copy; the old contents of
        // `current` are overwritten in full by the next row.
        above.swap(current);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        ok = drain(Z_NO_FLUSH);
    }
    // Finishing flushes what zlib still holds and writes the last, usually shorter, IDAT chunk.
    ok = ok && drain(Z_FINISH);
    deflateEnd(&stream);
    if (!ok)
        why = std::strerror(errno ? errno : EIO);
    return ok;
}
} // namespace

bool PngFile::Write(const std::string& path, const uint32_t* argb, int width, int height, int stride,
                    std::string& error)
{
    if (!argb || width <= 0 || height <= 0 || stride < width)
    {
        error = "cannot write \"" + path + "\": no image to write";
        return false;
    }
    // Written beside the file and renamed over it, so a reader never finds half a picture.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
    {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGB, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::string why;
    // Cleared so that an errno left from earlier work isn't reported as this write's reason; a
    // failure that sets none falls back to EIO.
    errno = 0;
    bool ok = std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, file) == sizeof SIGNATURE &&
              WriteChunk(file, "IHDR", header.data(), header.size()) &&
              WriteImageData(file, argb, width, height, stride, why) && WriteChunk(file, "IEND", nullptr, 0);
    // Flushing here brings out errors on buffered bytes before the file is allowed to take its
    // final name.
    if (ok && std::fflush(file) != 0)
        ok = false;
    if (!ok && why.empty())
        why = std::strerror(errno ? errno : EIO);
    // The close runs whether or not writing succeeded, but its own error is reported only if
    // nothing failed before it.
    if (std::fclose(file) != 0 && ok)
    {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(partial.c_str(), path.c_str()) != 0)
    {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok)
    {
        error = "cannot write \"" + path + "\": " + why;
        std::remove(partial.c_str());
    }
    return ok;
}
} // namespace platform
