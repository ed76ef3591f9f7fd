// A level played in real time through OpenAL Soft's wave back end, start-up to speaker: the pin, the water and the
// win are heard when they happen, nothing clips, and with the Sound switch off only the music is left.
#include "audio/AudioAccess.h"
#include "audio/AudioManager.h"
#include "audio/AudioSoundList.h"
#include "audio/EffectVoices.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/BucketAudio.h"
#include "core/save/SaveDataManager.h"
#include "game/flow/Chunks.h"
#include "game/gameplay/FluidSounds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WaveOutput.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using VXAudio::AudioManager;
using VXCore::Tovaro;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr float DT = 1.0f / 60.0f;

// The game run at its real pace (the wave back end mixes on its own thread in real time), with a clock of the
// seconds since the output device opened, which is where the recording starts.
class RealTimeGame
{
  public:
    explicit RealTimeGame(platform::Engine& engine) : m_engine(engine), m_start(Clock::now()), m_next(m_start)
    {
    }

    double Now() const
    {
        return std::chrono::duration<double>(Clock::now() - m_start).count();
    }

    // Frames for `seconds`; `watch` runs after every frame.
    void Run(double seconds, const std::function<void()>& watch = {})
    {
        const int frames = static_cast<int>(seconds / DT + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            m_engine.Tick(DT);
            if (watch)
                watch();
            m_next += std::chrono::microseconds(static_cast<int>(DT * 1e6));
            std::this_thread::sleep_until(m_next);
        }
    }

    // A tap on a named pin or UI element, as a replay makes it; the time it was made.
    double Tap(const std::string& target)
    {
        const std::optional<platform::Vector2> at = platform::Replay::ResolveTarget(target);
        EXPECT_TRUE(at.has_value()) << target;
        const double when = Now();
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, at.value_or(platform::Vector2(0.0f)));
        Run(DT);
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, at.value_or(platform::Vector2(0.0f)));
        Run(DT);
        return when;
    }

  private:
    platform::Engine& m_engine;
    Clock::time_point m_start;
    Clock::time_point m_next;
};

// Loudness of the left channel, RMS in 50 ms slices.
struct Envelope
{
    static constexpr double SLICE = 0.05;
    std::vector<double> rms;
    int peak = 0;

    explicit Envelope(const platform::WavData& wav)
    {
        const auto frames = static_cast<size_t>(wav.Frames());
        const auto slice = static_cast<size_t>(wav.frequency * SLICE);
        for (size_t start = 0; start + slice <= frames; start += slice)
        {
            double sum = 0.0;
            for (size_t f = start; f < start + slice; ++f)
            {
                const int v = wav.samples[f * static_cast<size_t>(wav.channels)];
                sum += static_cast<double>(v) * v;
                peak = std::max(peak, std::abs(v));
            }
            rms.push_back(std::sqrt(sum / static_cast<double>(slice)));
        }
    }

    // The loudest and the median slice between two times (seconds of the recording).
    double Max(double from, double to) const
    {
        double best = 0.0;
        for (size_t i = Index(from); i < Index(to); ++i)
            best = std::max(best, rms[i]);
        return best;
    }
    double Median(double from, double to) const
    {
        std::vector<double> slices(rms.begin() + static_cast<long>(Index(from)),
                                   rms.begin() + static_cast<long>(Index(to)));
        if (slices.empty())
            return 0.0;
        std::nth_element(slices.begin(), slices.begin() + static_cast<long>(slices.size() / 2), slices.end());
        return slices[slices.size() / 2];
    }
    double Quietest(double from, double to) const
    {
        double least = 1e9;
        for (size_t i = Index(from); i < Index(to); ++i)
            least = std::min(least, rms[i]);
        return least;
    }

  private:
    size_t Index(double seconds) const
    {
        return std::min(rms.size(), static_cast<size_t>(std::max(0.0, seconds) / SLICE));
    }
};

// When things were heard to start, seconds of the recording; -1 until then.
struct Moments
{
    double pin = -1.0, pour = -1.0, win = -1.0;
};
} // namespace

TEST(GameSoundsHeard, APlayedLevelIsHeardWhenThingsHappenAndWithSoundOffOnlyTheMusic)
{
    ScopedTempDirectory dir;
    const auto output = testing_support::SendAudioToWaveFile(dir.Path());
    platform::PreferenceStore::Instance().Open(dir.Path());
    ASSERT_TRUE(platform::Resources::SetRoot(PINFLOW_ASSETS_DIR));
    // The three levels whose pins the taps below name, whatever the shipped list holds.
    VXGameplay::Chunks::SimpleLevels = {"Final01", "Final02", "Final03"};
    struct Restore
    {
        ~Restore()
        {
            VXGameplay::Chunks::RestoreShipped();
        }
    } restore;
    {
        // The second level (the water one), with the music off from the first mixed sample.
        ProjectSaveDataInterface project;
        VXCore::SaveData::SaveDataManager store(platform::PreferenceStore::Instance());
        store.Initialise(&project);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(&store);
        Tovaro::SetBool(VXCore::SaveData::BucketAudio::MUSIC_ENABLED, false);
        Tovaro::SetInt(BucketGameplaySubmodule::PROGRESS_MANAGER_LEVEL, 1);
        Tovaro::Save();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    }
    Moments heard;
    Moments muted; // the same moments of the second level played, with the Sound switch off
    double secondStart = 0.0;
    double end = 0.0;
    {
        platform::Engine engine;
        ASSERT_TRUE(platform::AudioSystem::Get().HasDevice());
        RealTimeGame game(engine);
        platform::SceneManager::LoadScene("MainScene");
        game.Run(0.5);
        VXAudio::AudioAccess& audio = VXCore::Vovirare::Instance().Audio();
        ASSERT_NE(audio.Manager(), nullptr);
        const VXAudio::AudioSoundList& list = *audio.GetAudioSoundList();
        const VXAudio::EffectVoices& voices = *audio.Manager()->GetEffectVoices();
        const platform::AudioSource& sfx = *audio.Manager()->GetAudioSourceForChannel(AudioManager::CHANNEL_SFX);
        const FluidSounds* fluid = platform::FindFirstObjectOfType<FluidSounds>();
        ASSERT_NE(fluid, nullptr);
        const auto watch = [&](Moments& m) {
            return [&] {
                if (m.pin < 0.0 && voices.CopiesPlaying(*list.PinSlide.audioClip) > 0)
                    m.pin = game.Now();
                if (m.pour < 0.0 && fluid->Loudness(FluidKind::WATER) > 0.2f)
                    m.pour = game.Now();
                if (m.win < 0.0 && sfx.PlayingClip() == list.WinJingle.audioClip)
                    m.win = game.Now();
            };
        };

        // Level 2 with the sound on: the water first, then the gate, and the walk to the door.
        game.Tap("PlayButton");
        game.Run(1.0, watch(heard));
        const double pinTap = game.Tap("PinWater");
        game.Run(3.0, watch(heard));
        game.Tap("PinGate");
        game.Run(9.0, watch(heard));
        EXPECT_NEAR(heard.pin, pinTap, 0.1);

        // Level 3 with the sound off and the music on: the gate, the coin, the princess.
        audio.SetSFXEnabled(false);
        audio.SetMusicEnabled(true);
        game.Tap("NextButton");
        game.Run(1.0);
        secondStart = game.Now();
        game.Tap("PlayButton");
        game.Run(1.0);
        muted.pin = game.Tap("PinGate");
        game.Run(7.0, [&] {
            if (muted.win < 0.0 && sfx.PlayingClip() == list.WinJingle.audioClip)
                muted.win = game.Now();
        });
        end = game.Now();
    } // closing the device completes the file
    VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
    VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    platform::PreferenceStore::Instance().DeleteAll();

    ASSERT_GT(heard.pin, 0.0);
    ASSERT_GT(heard.pour, heard.pin) << "the water pours once the pin is out";
    ASSERT_GT(heard.win, heard.pour);
    ASSERT_GT(muted.win, muted.pin) << "the second level was won too";

    platform::WavData wav;
    std::string error;
    ASSERT_TRUE(platform::WavFile::Read(output.string(), wav, error)) << error;
    const Envelope loudness(wav);
    if (const char* keep = std::getenv("PINFLOW_KEEP_RECORDING"); keep && *keep)
        std::filesystem::copy_file(output, keep, std::filesystem::copy_options::overwrite_existing);

    // Sound on, music off: silence before the pin, then the pin, the pour and the jingle, each when it happened.
    constexpr double HEARD = 300.0; // RMS of a sound plainly heard (full scale is 32767)
    constexpr double SILENT = 20.0;
    EXPECT_LT(loudness.Max(heard.pin - 0.8, heard.pin - 0.15), SILENT) << "nothing before the pin is pulled";
    EXPECT_GT(loudness.Max(heard.pin, heard.pin + 0.35), HEARD) << "the pin sliding out";
    EXPECT_GT(loudness.Median(heard.pour, heard.pour + 0.6), HEARD) << "the water pouring";
    EXPECT_GT(loudness.Max(heard.win, heard.win + 1.2), HEARD) << "the win jingle";
    EXPECT_LT(loudness.peak, 32767) << "the mix never clips";

    // Sound off, music on: the music is heard all along, and nothing rises above it where the pin, the coin and the
    // jingle would have been.
    const double music = loudness.Median(secondStart, end - 0.3);
    EXPECT_GT(loudness.Quietest(secondStart + 0.5, end - 0.3), SILENT) << "the music plays on";
    EXPECT_LT(loudness.Median(muted.pin, muted.pin + 0.35), music * 1.4) << "no pin";
    EXPECT_LT(loudness.Median(muted.win, muted.win + 1.2), music * 1.4) << "no jingle";
    EXPECT_GT(loudness.Median(muted.win + 0.3, muted.win + 1.2), music * 0.7) << "nor the music ducked under it";
}
