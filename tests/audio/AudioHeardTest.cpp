#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "core/RoutineHost.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/save/BucketAudio.h"
#include "core/save/SaveDataManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WaveOutput.h"
#include "platform/data/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

using VXAudio::AudioManager;
using VXCore::Tovaro;

namespace
{
constexpr float DT = 1.0f / 64.0f;

// Stretches of the left channel louder than threshold; gaps shorter than 200 ms belong to the stretch, so a mixer
// thread starved on a busy machine does not split one sound in two.
std::vector<double> LoudSecondsEach(const platform::WavData& wav, int threshold)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const auto frames = static_cast<std::size_t>(wav.Frames());
    const auto gap = static_cast<std::size_t>(wav.frequency / 5);
    for (std::size_t f = 0; f < frames; ++f)
    {
        if (std::abs(wav.samples[f * static_cast<std::size_t>(wav.channels)]) < threshold)
        {
            continue;
        }
        if (runs.empty() || f - runs.back().second > gap)
        {
            runs.emplace_back(f, f);
        }
        runs.back().second = f;
    }
    std::vector<double> out;
    for (const auto& [first, last] : runs)
    {
        out.push_back(static_cast<double>(last - first + 1) / wav.frequency);
    }
    return out;
}

// The wave back end mixes on its own thread in real time, so the game runs at its real pace here.
void RunRealTime(platform::Engine& engine, double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i)
    {
        engine.Tick(DT);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(DT * 1e6)));
    }
}
} // namespace

// The game's own path, start-up to speaker: the shipped scene, mixer, sound list and clip, through the facade.
TEST(AudioHeard, ASoundEffectReachesTheOutputAndIsSilentOnceEffectsAreSwitchedOff)
{
    ScopedTempDirectory dir;
    const auto output = testing_support::SendAudioToWaveFile(dir.Path());
    platform::PreferenceStore::Instance().Open(dir.Path());
    ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
    {
        // Music off from the first mixed sample: switched off after start-up, a busy machine would let some through.
        VXCore::SaveData::SaveDataManager store(platform::PreferenceStore::Instance());
        store.Initialise(nullptr);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(&store);
        Tovaro::SetBool(VXCore::SaveData::BucketAudio::MUSIC_ENABLED, false);
        Tovaro::Save();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    }
    double positiveSeconds = 0.0;
    {
        platform::Engine engine;
        ASSERT_TRUE(platform::AudioSystem::Get().HasDevice());
        platform::SceneManager::LoadScene("MainScene");
        engine.Tick(DT);
        VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
        ASSERT_NE(audio.GetAudioSoundList(), nullptr);
        const VXAudio::AudioSoundList& list = *audio.GetAudioSoundList();
        positiveSeconds = list.ButtonPositive.audioClip->Length();
        // The background music keeps playing on its channel, unheard.
        audio.SetMusicEnabled(false);
        RunRealTime(engine, 0.3);

        Tovaro::PlaySFX(list.ButtonPositive, 0, true, false, {}, AudioManager::CHANNEL_SFX, 1.0f);
        RunRealTime(engine, positiveSeconds + 0.3);
        audio.SetSFXEnabled(false);
        Tovaro::PlaySFX(list.ButtonNegative, 0, true, false, {}, AudioManager::CHANNEL_SFX, 1.0f);
        RunRealTime(engine, list.ButtonNegative.audioClip->Length() + 0.3);
    } // closing the device completes the file
    VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
    VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    platform::PreferenceStore::Instance().DeleteAll();

    platform::WavData wav;
    std::string error;
    ASSERT_TRUE(platform::WavFile::Read(output.string(), wav, error)) << error;
    const std::vector<double> loud = LoudSecondsEach(wav, 400);
    ASSERT_EQ(loud.size(), 1u) << "only ButtonPositive is heard: no music, no muted ButtonNegative";
    EXPECT_NEAR(loud[0], positiveSeconds, 0.2);
}
