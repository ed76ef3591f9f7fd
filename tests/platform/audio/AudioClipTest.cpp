/*
 * Checks the path from WAV bytes to playable clips in three stages: decoding, loading by name, and
 * references from prefabs. The decoder tests build their files in memory with the Put helpers and
 * Wav, so each case differs only in the header fields or payload it is about. The clip tests use
 * the AudioTest fixture and read from asset folders.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"

#include <cstring>

using namespace platform;
using namespace audiotest;

namespace
{
// Adds nothing to AudioTest; it gives these tests a suite name of their own with the same setup.
class AudioClipTest : public AudioTest
{
};

void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, and Put16 writes the low byte first, so 0x12345678 becomes 78 56 34 12, the
// little-endian order RIFF uses.
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(tag[i]));
}
void PutZeros(std::vector<uint8_t>& b, int count)
{
    for (int i = 0; i < count; ++i)
        b.push_back(0);
}

// A WAV image; extensible writes the 40-byte format chunk with the format code as the sub-format.
std::vector<uint8_t> Wav(uint16_t format, int channels, int bits, const std::vector<uint8_t>& payload,
                         bool extensible = false, bool extraChunk = false)
{
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The size isn't known yet; it is patched in at offset 4 once everything is written.
    Put32(b, 0);
    PutTag(b, "WAVE");
    if (extraChunk)
    {
        PutTag(b, "LIST");
        Put32(b, 3);
        PutTag(b, "abc"); // odd size, padded
    }
    PutTag(b, "fmt ");
    Put32(b, extensible ? 40 : 16);
    Put16(b, extensible ? 0xFFFE : format);
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, 8000);
    Put32(b, static_cast<uint32_t>(8000 * channels * bits / 8));
    Put16(b, static_cast<uint32_t>(channels * bits / 8));
    Put16(b, static_cast<uint32_t>(bits));
    if (extensible)
    {
        // The extension is 22 bytes: 2 for the valid bits, 4 for the channel mask and 16 for the
        // sub-format, which starts with the format code. With its own 2-byte size and the 16 basic
        // bytes that makes 40.
        Put16(b, 22);
        Put16(b, static_cast<uint32_t>(bits));
        Put32(b, 0);
        Put16(b, format);
        PutZeros(b, 14);
    }
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(payload.size()));
    for (uint8_t v : payload)
        b.push_back(v);
    // A RIFF size leaves out the 8 bytes of the tag and the size field itself.
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

// Copies the bit pattern of each float and doesn't convert its value.
std::vector<uint8_t> Floats(std::initializer_list<float> values)
{
    std::vector<uint8_t> b;
    for (float f : values)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Put32(b, u);
    }
    return b;
}
} // namespace

TEST(WavFile, DecodesIntegerAndFloatSamplesToSixteenBits)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        int channels;
        std::vector<int16_t> samples;
    };
    // 8-bit samples are unsigned around 128, so 255 gives 127 * 256 = 32512. The 24-bit sample
    // 0x4000FF keeps its top 16 bits, 0x4000 = 16384. Floats scale by 32767 and round, so 0.5
    // gives 16384, and 2.0 is clamped to 32767.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {16384, -16384}},
        {"8-bit mono", Wav(1, 1, 8, {128, 255, 0}), 1, {0, 32512, -32768}},
        {"24-bit mono", Wav(1, 1, 24, {0xFF, 0x00, 0x40}), 1, {16384}},
        {"float stereo", Wav(3, 2, 32, Floats({0.5f, -1.0f, 2.0f, 0.0f})), 2, {16384, -32767, 32767, 0}},
        {"extensible float", Wav(3, 2, 32, Floats({0.25f, -0.25f}), true), 2, {8192, -8192}},
        {"other chunks first", Wav(1, 1, 16, {0x01, 0x00}, false, true), 1, {1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WavData wav;
        std::string error;
        ASSERT_TRUE(WavFile::Decode(c.bytes.data(), c.bytes.size(), wav, error)) << error;
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_EQ(wav.frequency, 8000);
        EXPECT_EQ(wav.samples, c.samples);
    }
}

TEST(WavFile, RefusesWhatItCannotPlayAndSaysWhy)
{
    // The data header still announces 4 bytes, but only 2 are left.
    auto truncated = Wav(1, 1, 16, {1, 0, 2, 0});
    truncated.resize(truncated.size() - 2);
    // With an empty payload the last 8 bytes are the data chunk's tag and size, so cutting them
    // removes the whole chunk.
    auto noData = Wav(1, 1, 16, {});
    noData.resize(noData.size() - 8);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF/WAVE file"},
        {"data past the end", truncated, "the data chunk runs past the end of the file"},
        {"no data", noData, "no data chunk"},
        {"ADPCM", Wav(2, 1, 4, {0}), "unsupported sample format (code 2, 4 bits); use integer PCM or float"},
        {"no channels", Wav(1, 0, 16, {}), "unsupported channel count 0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WavData wav;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes.data(), c.bytes.size(), wav, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AudioClipTest, LoadsFromTheSoundsFolderOnceWhileItIsHeld)
{
    UseTestAssets();
    auto clip = AudioClip::Load("Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Tone");
    // 11025 samples in 0.25 s means the file plays at 44100 Hz.
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    // Compares pointers: with or without the extension, the name must lead to the same clip while
    // the first is held.
    EXPECT_EQ(AudioClip::Load("Tone.wav"), clip);

    std::string error;
    EXPECT_EQ(AudioClip::Load("Missing", &error), nullptr);
    EXPECT_EQ(error, "no sound \"Missing\" (looked for sounds/Missing.wav)");
}

TEST_F(AudioClipTest, EveryGameSoundLoads)
{
    const char* names[] = {"ButtonPositive", "ButtonNegative", "AutoButton",        "UpgradeButton",       "Talk",
                           "NewRecord",      "PrizeBoxCoins",  "PrizeBoxTopReward", "PrizeBoxKeyUnlocked", "MusicMain",
                           "MusicMenu",      "WinJingle",      "LoseSting"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        std::string error;
        auto clip = AudioClip::Load(name, &error);
        ASSERT_NE(clip, nullptr) << error;
        // The lower bound also catches a file that decodes but holds next to no sound.
        EXPECT_GT(clip->Length(), 0.02);
    }
}

TEST_F(AudioClipTest, BadClipReferencesInDataFilesNameTheFieldAndTheProblem)
{
    UseTestAssets();
    Engine engine;
    struct Case
    {
        const char* prefab;
        const char* message;
    };
    // The messages are matched as parts of the error, so the broken clip's entry can stop at the
    // colon, before the detailed reason.
    const Case cases[] = {
        {"Prefabs/SpeakerWithMissingClip", "no sound \"Missing.wav\" (looked for sounds/Missing.wav)"},
        {"Prefabs/SpeakerWithBrokenClip", "sound \"Broken.wav\" cannot be read:"},
        {"Prefabs/SpeakerOutsideSounds", "leaves the assets folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.prefab);
        std::string error;
        EXPECT_EQ(Resources::Instantiate(c.prefab, nullptr, false, &error), nullptr);
        EXPECT_NE(error.find("component 'AudioSource', field 'm_clip'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
