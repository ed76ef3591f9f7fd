#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform
{
// Decoded RIFF/WAVE audio: interleaved 16-bit samples.
struct WavData
{
    int channels = 0;
    int frequency = 0;
    std::vector<int16_t> samples; // frames * channels values

    int64_t Frames() const
    {
        return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    }
};

// Reads WAV files holding 8-, 16-, 24- or 32-bit integer PCM or 32/64-bit float samples, plain or extensible.
class WavFile
{
  public:
    // False and error (what is wrong, without the file name) when the bytes are not a readable WAV.
    static bool Decode(const uint8_t* bytes, size_t size, WavData& out, std::string& error);
    // False and error ("<path>: ...") when the file cannot be read or decoded.
    static bool Read(const std::string& path, WavData& out, std::string& error);
};
} // namespace platform
