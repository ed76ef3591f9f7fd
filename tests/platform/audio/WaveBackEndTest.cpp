/*
 * Plays a tone twice through a mixer group into a real wave file, then measures the file to see
 * that clip length, pitch and mixer volume reach the output. OpenAL is pointed at its wave back
 * end before the engine opens the device, and leaving the engine's scope completes the file.
 * LoudSegments then splits the recording into its two sounds for comparison.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WaveOutput.h"
#include "platform/scene/Node.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace audiotest;

namespace
{
// One sound in the recording. first and last are frame indexes, both inclusive; peak is the
// largest absolute sample, and crossings counts changes of sign.
struct Segment
{
    size_t first = 0;
    size_t last = 0;
    int peak = 0;
    int crossings = 0;
};

// Stretches of the left channel louder than threshold, merging gaps shorter than a few waves.
std::vector<Segment> LoudSegments(const WavData& wav, int threshold)
{
    std::vector<Segment> out;
    const auto frames = static_cast<size_t>(wav.Frames());
    // A hundredth of a second: 441 frames at 44100 Hz, while one wave of 440 Hz takes about 100.
    // The dips below the threshold around each zero crossing therefore don't split a sound.
    const size_t gap = static_cast<size_t>(wav.frequency / 100);
    for (size_t f = 0; f < frames; ++f)
    {
        // Samples of all channels are interleaved, so frame f starts at f * channels.
        int v = wav.samples[f * static_cast<size_t>(wav.channels)];
        if (std::abs(v) < threshold)
            continue;
        // The empty check has to come first, because back() needs an element.
        if (out.empty() || f - out.back().last > gap)
            out.push_back({f, f, 0, 0});
        out.back().last = f;
        out.back().peak = std::max(out.back().peak, std::abs(v));
    }
    // Crossings are counted in a second pass over every frame of a sound, since the first pass
    // skips the quiet samples where the sign changes. It starts one past first so that there is a
    // sample before it to compare with.
    for (auto& s : out)
        for (size_t f = s.first + 1; f <= s.last; ++f)
        {
            int a = wav.samples[(f - 1) * static_cast<size_t>(wav.channels)];
            int b = wav.samples[f * static_cast<size_t>(wav.channels)];
            s.crossings += (a < 0) != (b < 0) ? 1 : 0;
        }
    return out;
}

// The wave back end mixes in real time on its own thread, so this waits (briefly) for the device itself.
void PlayToTheEnd(Engine& engine, AudioSource& source)
{
    source.Play();
    // These ticks are not tied to real time, so the source can report its end long before the
    // device has played the sound.
    while (source.IsPlaying())
        engine.Tick(DT);
    // The limit of ten seconds keeps a device that stays busy from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (AudioSystem::Get().DeviceBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A short silence keeps consecutive sounds apart in the file.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}
} // namespace

TEST(WaveBackEnd, PlayedClipIsWrittenToTheOutputFileAtTheMixerVolume)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("pinflow-wave-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path output = testing_support::SendAudioToWaveFile(dir);

    {
        Engine engine;
        auto& system = engine.AddModule<AudioSystem>();
        // Without a device there would be no recording to measure, so the test stops here.
        ASSERT_TRUE(system.HasDevice());
        auto mixer = std::make_shared<AudioMixer>();
        mixer->m_groups = {{"Master", ""}, {"SFX", "Master"}};
        mixer->m_snapshots = {{"All", {}}, {"Quiet", {{"SFX", 0.25f}}}};
        std::string error;
        ASSERT_TRUE(mixer->Build(error)) << error;

        auto& source = Node::Create("Speaker")->AddComponent<AudioSource>();
        source.m_clip = MakeTone(11025, 44100, 440.0); // a quarter second of A
        source.m_outputGroup = mixer->FindGroup("SFX");
        PlayToTheEnd(engine, source);
        mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
        PlayToTheEnd(engine, source);
    } // closing the device completes the file

    WavData wav;
    std::string error;
    ASSERT_TRUE(WavFile::Read(output.string(), wav, error)) << error;
    // The samples are in memory by now, so the folder can go before the checks that may end the
    // test early.
    fs::remove_all(dir);
    ASSERT_GT(wav.frequency, 0);
    // The full sound must peak above 4000, so the one at a quarter is still above about 1000, well
    // over this threshold.
    auto segments = LoudSegments(wav, 400);
    // Fatal, because both segments are indexed below.
    ASSERT_EQ(segments.size(), 2u);
    for (const auto& s : segments)
    {
        // Both ends are inclusive, hence the + 1.
        double seconds = static_cast<double>(s.last - s.first + 1) / wav.frequency;
        EXPECT_NEAR(seconds, 0.25, 0.02);
        // Two zero crossings per cycle.
        EXPECT_NEAR(s.crossings / (2.0 * seconds), 440.0, 10.0);
    }
    EXPECT_GT(segments[0].peak, 4000);
    // Full volume against a quarter gives 4. A ratio holds whatever overall level the output has.
    EXPECT_NEAR(static_cast<double>(segments[0].peak) / segments[1].peak, 4.0, 0.3);
}
