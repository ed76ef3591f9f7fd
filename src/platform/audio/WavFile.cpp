#include "WavFile.h"

#include <algorithm>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

namespace platform
{
namespace
{
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;
// "RIFF", the file size and "WAVE" come first; every chunk then starts with its id and its size.
constexpr size_t RIFF_HEADER_SIZE = 12, CHUNK_HEADER_SIZE = 8;
// The plain format chunk, and the extensible one whose sub-format code sits at SUB_FORMAT_OFFSET.
constexpr size_t FORMAT_CHUNK_SIZE = 16, EXTENSIBLE_CHUNK_SIZE = 40, SUB_FORMAT_OFFSET = 24;
// Sample rates outside these are a damaged header, not a sound anyone recorded.
constexpr int MIN_SAMPLE_RATE = 1000, MAX_SAMPLE_RATE = 384000;
// 8-bit samples are unsigned around this middle; 16-bit ones are this many times a full 8-bit step.
constexpr int EIGHT_BIT_MIDDLE = 128, EIGHT_TO_SIXTEEN = 256;
// The largest 16-bit sample: float samples of -1..1 are scaled by it.
constexpr double FULL_SCALE = 32767.0;

uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

int16_t FromFloat(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<int16_t>(std::lround(v * FULL_SCALE));
}

int16_t DecodeSample(const uint8_t* p, uint16_t format, int bits)
{
    if (format == FORMAT_FLOAT)
    {
        if (bits == 32)
        {
            float f;
            uint32_t u = Read32(p);
            std::memcpy(&f, &u, sizeof f);
            return FromFloat(f);
        }
        uint64_t u = static_cast<uint64_t>(Read32(p)) | (static_cast<uint64_t>(Read32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return FromFloat(d);
    }
    switch (bits)
    {
    case 8:
        return static_cast<int16_t>((static_cast<int>(p[0]) - EIGHT_BIT_MIDDLE) * EIGHT_TO_SIXTEEN);
    case 16:
        return static_cast<int16_t>(Read16(p));
    case 24:
        return static_cast<int16_t>(static_cast<int16_t>(p[1] | (p[2] << 8)));
    default:
        return static_cast<int16_t>(Read32(p) >> 16);
    }
}
} // namespace

bool WavFile::Decode(const uint8_t* bytes, size_t size, WavData& out, std::string& error)
{
    out = WavData{};
    if (size < RIFF_HEADER_SIZE || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0;
    int bits = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = RIFF_HEADER_SIZE;
    while (pos + CHUNK_HEADER_SIZE <= size)
    {
        const uint8_t* chunk = bytes + pos;
        size_t chunkSize = Read32(chunk + 4);
        size_t bodyStart = pos + CHUNK_HEADER_SIZE;
        size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < FORMAT_CHUNK_SIZE || chunkSize > available)
            {
                error = "the format chunk is truncated";
                return false;
            }
            // Format code, channels, sample rate, byte rate, block size, bits per sample.
            const uint8_t* f = bytes + bodyStart;
            format = Read16(f);
            out.channels = Read16(f + 2);
            out.frequency = static_cast<int>(Read32(f + 4));
            blockAlign = Read16(f + 12);
            bits = Read16(f + 14);
            if (format == FORMAT_EXTENSIBLE)
            {
                if (chunkSize < EXTENSIBLE_CHUNK_SIZE)
                {
                    error = "the extensible format chunk is truncated";
                    return false;
                }
                // The sub-format GUID starts with the plain format code.
                format = Read16(f + SUB_FORMAT_OFFSET);
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (chunkSize > available)
            {
                error = "the data chunk runs past the end of the file";
                return false;
            }
            data = bytes + bodyStart;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even size.
        pos = bodyStart + chunkSize + (chunkSize & 1u);
        if (haveFormat && data)
            break;
    }
    if (!haveFormat)
    {
        error = "no format chunk";
        return false;
    }
    if (!data)
    {
        error = "no data chunk";
        return false;
    }
    bool integer = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floating = format == FORMAT_FLOAT && (bits == 32 || bits == 64);
    if (!integer && !floating)
    {
        error = "unsupported sample format (code " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits); use integer PCM or float";
        return false;
    }
    if (out.channels < 1 || out.channels > MAX_CHANNELS)
    {
        error = "unsupported channel count " + std::to_string(out.channels);
        return false;
    }
    if (out.frequency < MIN_SAMPLE_RATE || out.frequency > MAX_SAMPLE_RATE)
    {
        error = "unsupported sample rate " + std::to_string(out.frequency);
        return false;
    }
    int bytesPerSample = bits / 8;
    if (blockAlign != bytesPerSample * out.channels)
    {
        error = "block size " + std::to_string(blockAlign) + " does not match " + std::to_string(out.channels) +
                " channel(s) of " + std::to_string(bits) + " bits";
        return false;
    }
    size_t frames = dataSize / static_cast<size_t>(blockAlign);
    out.samples.resize(frames * static_cast<size_t>(out.channels));
    // 16-bit PCM is the samples as they are kept; on a little-endian machine a copy.
    if (format == FORMAT_PCM && bits == 16 && std::endian::native == std::endian::little)
    {
        std::memcpy(out.samples.data(), data, out.samples.size() * sizeof(int16_t));
        return true;
    }
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = DecodeSample(data + i * static_cast<size_t>(bytesPerSample), format, bits);
    return true;
}

bool WavFile::Read(const std::string& path, WavData& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = path + ": cannot be opened";
        return false;
    }
    // Read in one go: a clip is read at start-up, and byte by byte its megabytes cost milliseconds.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    {
        error = path + ": cannot be read";
        return false;
    }
    std::string why;
    if (!Decode(bytes.data(), bytes.size(), out, why))
    {
        error = path + ": " + why;
        return false;
    }
    return true;
}
} // namespace platform
