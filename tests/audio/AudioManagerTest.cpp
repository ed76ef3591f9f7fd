/*
 * Exercises AudioManager on a real engine, mixer and sound list: its switches, channels, fades,
 * callbacks and fallbacks. Most tests build a manager with StartManager, call it directly or
 * through Tovaro, advance the engine in 1/64 s frames, then read a channel's AudioSource or the
 * mixer's target snapshot. Clip makes sounds of a known length, so frame counts can be held
 * against the moment they end, and PointSources finds the temporary sources used where no channel
 * exists. The two tests that build their own manager do not install it in Vovirare.
 */
#include "AudioTestScene.h"

#include "audio/AudioInterface.h"
#include "core/Tovaro.h"
#include "core/save/BucketAudio.h"
#include "platform/app/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <string>
#include <vector>

using namespace audio_test;
using VXAudio::AudioClipReference;
using VXAudio::AudioManager;
using VXCore::Tovaro;
using VXCore::SaveData::BucketAudio;

namespace
{
// A clip of a whole number of test frames (DT is 1/64 s, 689.0625 samples at 44 100 Hz; 44 100 / 64 frames).
AudioClipReference Clip(double seconds, float volume = 1.0f, const char* name = "Tone")
{
    // The cast cuts the product down to whole samples. 0.25 s gives exactly 11025, which is 16
    // frames of play at pitch 1.
    const auto samples = static_cast<std::size_t>(seconds * 44100.0);
    // Every call allocates a new clip and the tests compare clip pointers, so a test that checks
    // what is playing has to keep the reference it passed in.
    auto clip = std::make_shared<platform::AudioClip>(name, std::vector<int16_t>(samples, 1000), 1, 44100);
    return AudioClipReference{clip, volume};
}

// The temporary sources the platform made for sounds played at a point.
std::vector<platform::AudioSource*> PointSources()
{
    std::vector<platform::AudioSource*> out;
    for (platform::AudioSource* source : platform::FindObjectsOfType<platform::AudioSource>())
    {
        // Channel sources sit on nodes with other names, such as "SFX Channel (2)", so matching
        // the node name leaves them out.
        if (source->GetNode().name == "One shot audio")
        {
            out.push_back(source);
        }
    }
    return out;
}
} // namespace

class AudioManagerTest : public AudioScene
{
};

TEST_F(AudioManagerTest, FirstRunBuildsOneSurvivingChannelPerGroupWithBothSwitchesOnAndTheAllSnapshot)
{
    AudioManager& manager = StartManager();

    EXPECT_TRUE(manager.MusicEnabled());
    EXPECT_TRUE(manager.SFXEnabled());
    EXPECT_EQ(m_audio.CurrentSnapshot(), "All");
    // A wrong count has to end the test here, because the loop below looks up channels 0 to 2.
    ASSERT_EQ(manager.ChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    const char* groups[] = {"Master", "Music", "SFX"};
    for (std::int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        VXAudio::AudioChannel* channel = manager.GetChannel(i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetNode().name, names[i]);
        EXPECT_EQ(channel->GetNode().GetScene()->Name(), "DontDestroyOnLoad");
        ASSERT_NE(channel->GetAudioSource(), nullptr);
        EXPECT_EQ(channel->GetAudioSource(), manager.GetAudioSourceForChannel(i));
        EXPECT_EQ(channel->GetAudioSource()->m_outputGroup->Name(), groups[i]);
        EXPECT_FALSE(channel->GetAudioSource()->IsPlaying());
    }
    // These constants are indexes into the channel list, so they have to agree with the group
    // order checked above.
    EXPECT_EQ(AudioManager::CHANNEL_MUSIC, 1);
    EXPECT_EQ(AudioManager::CHANNEL_SFX, 2);
}

// Each pair is handled by two managers over the same data directory: the first writes it, and the
// second, built after the store is reopened, has to read it back and reach the same snapshot
// without a setter being called.
TEST_F(AudioManagerTest, EachSwitchPairSelectsItsSnapshotAndStoresBothSwitchesForTheNextRun)
{
    struct Case
    {
        bool music;
        bool sfx;
        const char* snapshot;
    };
    const Case cases[] = {{true, true, "All"}, {true, false, "Music"}, {false, true, "SFX"}, {false, false, "None"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", effects " + (c.sfx ? "on" : "off"));
        AudioManager& manager = StartManager();
        // Start from the opposite pair, so that both writes matter.
        manager.SetMusicEnabled(!c.music);
        manager.SetSFXEnabled(!c.sfx);
        // The switches are put back one at a time, so the mixer passes through another pair on the
        // way. For music on and effects off it goes from SFX through None to Music.
        manager.SetSFXEnabled(c.sfx);
        manager.SetMusicEnabled(c.music);
        EXPECT_EQ(m_audio.CurrentSnapshot(), c.snapshot);
        // Read with the opposite default: a value that was never written would show it.
        EXPECT_EQ(Tovaro::GetBool(BucketAudio::MUSIC_ENABLED, !c.music), c.music);
        EXPECT_EQ(Tovaro::GetBool(BucketAudio::SFX_ENABLED, !c.sfx), c.sfx);

        Tovaro::Save();
        m_manager.reset();
        OpenStore();
        // The mixer outlives the manager and would still hold the snapshot under test. Moving it
        // to All first means that, for the other three pairs, the check below passes only if the
        // new manager selects the snapshot as it starts.
        m_audio.GetAllSnapshot()->TransitionTo(0.0f);
        AudioManager& next = StartManager();
        EXPECT_EQ(next.MusicEnabled(), c.music);
        EXPECT_EQ(next.SFXEnabled(), c.sfx);
        EXPECT_EQ(m_audio.CurrentSnapshot(), c.snapshot);
    }
}

TEST_F(AudioManagerTest, TurningEffectsOffSelectsMusicAndThenMusicOffSelectsNone)
{
    AudioManager& manager = StartManager();
    manager.SetSFXEnabled(false);
    EXPECT_EQ(m_audio.CurrentSnapshot(), "Music");
    manager.SetMusicEnabled(false);
    EXPECT_EQ(m_audio.CurrentSnapshot(), "None");
    // The mixer is at the snapshot at once: both groups are silent this frame.
    EXPECT_EQ(m_audio.Mixer().FindGroup("Music")->EffectiveGain(), 0.0f);
    EXPECT_EQ(m_audio.Mixer().FindGroup("SFX")->EffectiveGain(), 0.0f);
}

TEST_F(AudioManagerTest, WithoutAStoreTheSwitchesStartOnAndWritesAreDropped)
{
    m_store.reset();
    // With no core access the switches can be neither loaded nor stored, yet the manager still
    // keeps them in memory and moves the mixer to match.
    VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    AudioManager& manager = StartManager();
    EXPECT_TRUE(manager.MusicEnabled());
    EXPECT_TRUE(manager.SFXEnabled());
    manager.SetMusicEnabled(false);
    EXPECT_FALSE(manager.MusicEnabled());
    EXPECT_EQ(m_audio.CurrentSnapshot(), "SFX");
    // The default comes back although false was set above, which shows that nothing was written.
    EXPECT_TRUE(Tovaro::GetBool(BucketAudio::MUSIC_ENABLED, true));
}

TEST_F(AudioManagerTest, ChannelsBeyondTheListPlayOnceAtTheOriginWithoutTheReferenceVolume)
{
    AudioManager& manager = StartManager();
    const AudioClipReference clip = Clip(0.25, 0.3f);
    // With three channels the valid indexes are 0 to 2, so 3 is the first one outside the list.
    for (std::int32_t channel : {7, 3, AudioManager::CHANNEL_ONESHOT})
    {
        SCOPED_TRACE("channel " + std::to_string(channel));
        manager.Play(clip, channel, 0, false, false, {}, 1.0f);
        manager.PlayOneShot(clip, channel, 1.0f, 1.0f);
        std::vector<platform::AudioSource*> sources = PointSources();
        // One source comes from Play and one from PlayOneShot. The count is exact because the
        // previous round waited until its own sources were gone.
        ASSERT_EQ(sources.size(), 2u);
        for (platform::AudioSource* source : sources)
        {
            EXPECT_EQ(source->PlayingClip(), clip.audioClip);
            EXPECT_EQ(source->GetNode().Position(), platform::Vector3(0.0f));
            // The reference carries 0.3, so a source at 1 shows that this path leaves the
            // reference's volume out.
            EXPECT_EQ(source->m_volume, 1.0f);
        }
        for (std::int32_t i = 0; i < manager.ChannelCount(); ++i)
        {
            EXPECT_FALSE(Source(i).IsPlaying());
        }
        // Stop ignores what is not a channel.
        manager.Stop(channel);
        TickSeconds(0.5);
        EXPECT_TRUE(PointSources().empty()) << "temporary sources go when their clip has ended";
    }
}

TEST_F(AudioManagerTest, ClipReferencesWithoutAClipAreIgnoredByEveryPlay)
{
    AudioManager& manager = StartManager();
    int calls = 0;
    const AudioClipReference none{};
    // A looping sound goes on the music channel first, so that the forced empty play and the
    // one-shot at pitch 2 have something they could wrongly stop or retune.
    manager.Play(Clip(1.0), AudioManager::CHANNEL_MUSIC, 0, false, true, {}, 1.0f);
    for (std::int32_t channel : {AudioManager::CHANNEL_SFX, AudioManager::CHANNEL_MUSIC, 7})
    {
        manager.Play(none, channel, 0, true, false, platform::Callback<>::Lambda([&calls] { ++calls; }), 1.0f);
        manager.PlayOneShot(none, channel, 1.0f, 2.0f);
    }
    manager.PlayClipAtPoint(none, platform::Vector3(1.0f));
    Tick(2);
    EXPECT_TRUE(PointSources().empty());
    EXPECT_FALSE(Source(AudioManager::CHANNEL_SFX).IsPlaying());
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPlaying()) << "a forced play without a clip stops nothing";
    EXPECT_EQ(Source(AudioManager::CHANNEL_MUSIC).m_pitch, 1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(AudioManagerTest, PlaySetsClipVolumePitchAndLoopAndStartsAfterTheDelayInSamples)
{
    AudioManager& manager = StartManager();
    // The channel's volume and the reference's volume multiply: 0.5 * 0.8 gives the 0.4 checked on
    // the source below.
    manager.GetChannel(AudioManager::CHANNEL_SFX)->SetVolume(0.5f);
    const AudioClipReference clip = Clip(0.25, 0.8f);
    // Through the facade, as the game plays its sounds.
    Tovaro::PlaySFX(clip, 22050, true, true, {}, AudioManager::CHANNEL_SFX, 1.5f);
    platform::AudioSource& source = Source(AudioManager::CHANNEL_SFX);
    EXPECT_EQ(source.m_clip, clip.audioClip);
    EXPECT_FLOAT_EQ(source.m_volume, 0.4f);
    EXPECT_EQ(source.m_pitch, 1.5f);
    EXPECT_TRUE(source.m_loop);
    Tick(31); // half a second is 32 frames
    // The delay of 22050 samples lasts 0.5 s at 44100 Hz. A delayed sound already counts as
    // playing while its position stays at 0, so after 31 frames, about 0.484 s, both checks hold,
    // and two more frames pass the start.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    Tick(2);
    EXPECT_GT(source.GetTime(), 0.0f);

    manager.SetLooping(AudioManager::CHANNEL_SFX, false);
    EXPECT_FALSE(source.m_loop);
    Tovaro::StopSFX(AudioManager::CHANNEL_SFX);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioManagerTest, BusyChannelIgnoresAPlayWithoutForceAndRestartsWithForce)
{
    AudioManager& manager = StartManager();
    std::vector<std::string> calls;
    auto note = [&calls](const char* what) {
        return platform::Callback<>::Lambda([&calls, what] { calls.push_back(what); });
    };
    const AudioClipReference first = Clip(0.25, 1.0f, "First");
    const AudioClipReference second = Clip(0.5, 1.0f, "Second");
    platform::AudioSource& source = Source(AudioManager::CHANNEL_SFX);

    manager.Play(first, AudioManager::CHANNEL_SFX, 0, false, false, note("first"), 1.0f);
    Tick(4);
    manager.Play(second, AudioManager::CHANNEL_SFX, 0, false, false, note("ignored"), 2.0f);
    EXPECT_EQ(source.PlayingClip(), first.audioClip);
    // The refused call asked for pitch 2 and brought its own callback. Neither may take effect, so
    // the pitch stays at 1 and only "first" is recorded later.
    EXPECT_EQ(source.m_pitch, 1.0f);
    Tick(13); // 0.265625 s: the first clip has ended
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FALSE(source.IsPlaying());

    calls.clear();
    manager.Play(first, AudioManager::CHANNEL_SFX, 0, false, false, note("replaced"), 1.0f);
    Tick(4);
    manager.Play(second, AudioManager::CHANNEL_SFX, 0, true, false, note("second"), 1.0f);
    EXPECT_EQ(source.PlayingClip(), second.audioClip);
    // The first clip has 12 of its 16 frames left when it is replaced, so 16 more frames pass its
    // old end while the second clip, 32 frames long, is half played. The 17 frames after that
    // bring it to 33, one past its end.
    Tick(16); // past where the first clip would have ended
    EXPECT_TRUE(calls.empty()) << "the replaced clip's timer must not call the new callback early";
    Tick(17);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(AudioManagerTest, LoopingClipCallsItsCallbackOnceAfterOneClipLength)
{
    AudioManager& manager = StartManager();
    int calls = 0;
    Tovaro::PlayMusic(Clip(0.25), 0, true, true, platform::Callback<>::Lambda([&calls] { ++calls; }),
                      AudioManager::CHANNEL_MUSIC, 1.0f);
    // 0.25 s is 16 frames, so the callback is still due after 15 and has run after 17. The next 2
    // s hold eight more passes of the loop, none of which may call it again.
    Tick(15);
    EXPECT_EQ(calls, 0);
    Tick(2);
    EXPECT_EQ(calls, 1);
    TickSeconds(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Source(AudioManager::CHANNEL_MUSIC).IsPlaying());
    (void)manager;
}

TEST_F(AudioManagerTest, CallbackFollowsScaledTimeAndIsTheOneSetWhenTheClipEnds)
{
    AudioManager& manager = StartManager();
    std::vector<std::string> calls;
    manager.Play(Clip(0.25), AudioManager::CHANNEL_SFX, 0, true, false,
                 platform::Callback<>::Lambda([&calls] { calls.push_back("late"); }), 1.0f);
    // No scaled time passes during these 64 frames, four times the clip's length, so the timer
    // keeps its full 0.25 s and runs out within the 17 frames ticked at scale 1. The scale is
    // static and has to be restored for whatever runs next.
    platform::Time::timeScale = 0.0f;
    TickSeconds(1.0);
    platform::Time::timeScale = 1.0f;
    EXPECT_TRUE(calls.empty()) << "a time scale of 0 holds the timer";
    Tick(17);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

TEST_F(AudioManagerTest, OneShotPlaysOverTheChannelAtBothVolumesAndThenSetsThePitch)
{
    AudioManager& manager = StartManager();
    platform::AudioSource& source = Source(AudioManager::CHANNEL_SFX);
    const AudioClipReference music = Clip(1.0, 1.0f, "Long");
    manager.Play(music, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    // Both half volumes belong to the one-shot alone, but the pitch is set on the shared source,
    // so the long clip under it changes to 1.25 as well.
    Tovaro::PlayOneShotSFX(Clip(0.25, 0.5f), 0.5f, AudioManager::CHANNEL_SFX, 1.25f);
    EXPECT_EQ(source.OneShotsPlaying(), 1);
    EXPECT_EQ(source.PlayingClip(), music.audioClip);
    EXPECT_EQ(source.m_pitch, 1.25f);
    EXPECT_EQ(source.m_volume, 1.0f) << "the one-shot's volume is its own";
}

TEST_F(AudioManagerTest, VolumeIsSetAtOnceOrFadedOverTheGivenTime)
{
    AudioManager& manager = StartManager();
    platform::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
    Tovaro::SetChannelVolume(AudioManager::CHANNEL_MUSIC, 0.2f);
    EXPECT_EQ(source.m_volume, 0.2f);

    Tick(1);
    Tovaro::SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 1.0f, 2.0f);
    TickSeconds(1.0);
    // From 0.2 to 1.0 over 2 s the halfway value is 0.6. One frame moves it by 0.00625, so the
    // tolerance allows about three frames.
    EXPECT_NEAR(source.m_volume, 0.6f, 0.02f);
    TickSeconds(1.0);
    EXPECT_EQ(source.m_volume, 1.0f);

    // A second request replaces the running fade instead of fighting it.
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.0f, 3.0f);
    TickSeconds(0.5);
    // After 0.5 s the old fade stands near 0.83 with 2.5 s to go. The 3 s wait below outlasts it,
    // so a fade left running would have pulled the volume away from 0.9.
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.9f, 1.0f);
    TickSeconds(3.0);
    EXPECT_EQ(source.m_volume, 0.9f);
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.0f, 3.0f);
    TickSeconds(0.5);
    // A time of 0 sets the volume at once and must also end the running fade, or that one would
    // carry on towards 0.
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.7f, 0.0f);
    TickSeconds(3.0);
    EXPECT_EQ(source.m_volume, 0.7f);
}

TEST_F(AudioManagerTest, PauseAndUnpauseFadeTheChannelAndPauseTheSourceAtSilence)
{
    AudioManager& manager = StartManager();
    VXAudio::AudioChannel& channel = *manager.GetChannel(AudioManager::CHANNEL_MUSIC);
    platform::AudioSource& source = *channel.GetAudioSource();
    channel.SetVolume(0.8f);
    manager.Play(Clip(0.5), AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);

    manager.PauseChannel(AudioManager::CHANNEL_MUSIC, 1.0f);
    // The channel counts as paused as soon as the fade begins, while the source pauses only at
    // silence. Halfway through, the volume has gone from 0.8 to 0.4 and the source still plays.
    EXPECT_TRUE(channel.GetChannelPaused());
    TickSeconds(0.5);
    EXPECT_NEAR(source.m_volume, 0.4f, 0.02f);
    EXPECT_FALSE(source.IsPaused());
    TickSeconds(0.6);
    EXPECT_EQ(source.m_volume, 0.0f);
    EXPECT_TRUE(source.IsPaused());
    const float heldAt = source.GetTime();
    TickSeconds(0.5);
    EXPECT_EQ(source.GetTime(), heldAt);

    manager.UnpauseChannel(AudioManager::CHANNEL_MUSIC, 1.0f);
    EXPECT_FALSE(channel.GetChannelPaused());
    EXPECT_FALSE(source.IsPaused()) << "fading up from silence resumes first";
    TickSeconds(0.5);
    EXPECT_NEAR(source.m_volume, 0.4f, 0.02f);
    TickSeconds(0.6);
    // The fade up ends at the volume the channel had before the pause, not at 1.
    EXPECT_EQ(source.m_volume, 0.8f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioManagerTest, InstantPauseAndResumeMixWithFadedOnes)
{
    struct Case
    {
        float pauseTime;
        float unpauseTime;
    };
    // A faded pause leaves the source at volume 0, so in the pair {1, 0} the instant resume has to
    // restore the volume as well as unpause. The 1.5 s waits below outlast the longest fade of 1
    // s.
    const Case cases[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("pause over " + std::to_string(c.pauseTime) + " s, resume over " + std::to_string(c.unpauseTime));
        AudioManager& manager = StartManager();
        platform::AudioSource& source = Source(AudioManager::CHANNEL_MUSIC);
        manager.Play(Clip(0.5), AudioManager::CHANNEL_MUSIC, 0, true, true, {}, 1.0f);
        manager.PauseChannel(AudioManager::CHANNEL_MUSIC, c.pauseTime);
        TickSeconds(1.5);
        EXPECT_TRUE(source.IsPaused());
        manager.UnpauseChannel(AudioManager::CHANNEL_MUSIC, c.unpauseTime);
        TickSeconds(1.5);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(source.m_volume, 1.0f) << "a resumed channel is heard at its volume";
    }
}

TEST_F(AudioManagerTest, AdvertisementsMuteEverythingAndTheSwitchesComeBackAfterwards)
{
    AudioManager& manager = StartManager();
    manager.SetSFXEnabled(false);
    manager.HandleAdStartedShow();
    EXPECT_EQ(m_audio.CurrentSnapshot(), "None");
    manager.HandleAdShown("rewarded");
    // The mute changes the snapshot and leaves the switches alone, so once it is lifted, music on
    // with effects off selects Music again. A failed show has to lift it too.
    EXPECT_EQ(m_audio.CurrentSnapshot(), "Music");
    manager.MuteForAds();
    manager.HandleAdFailedShow();
    EXPECT_EQ(m_audio.CurrentSnapshot(), "Music");
}

TEST_F(AudioManagerTest, WithoutAProviderSoundsPlayOnceAtTheOriginAndChannelWorkIsRefused)
{
    auto log = std::make_shared<platform::CaptureLogSink>();
    platform::Log::AddSink(log);
    AudioManager manager;
    // No provider means no channels are built, so even the numbers of the music and effects
    // channels take the point-source path below.
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.ChannelCount(), 0);
    EXPECT_EQ(manager.GetAudioSoundList(), nullptr);
    EXPECT_EQ(manager.GetChannel(AudioManager::CHANNEL_SFX), nullptr);
    manager.Play(Clip(0.25), AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    manager.PlayOneShot(Clip(0.25), AudioManager::CHANNEL_MUSIC, 1.0f, 1.0f);
    EXPECT_EQ(PointSources().size(), 2u);
    manager.Stop(AudioManager::CHANNEL_SFX);
    manager.SetMusicEnabled(false);
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, 1.0f);
    platform::Log::RemoveSink(log);
    EXPECT_TRUE(log->Contains("AudioManager.SetChannelVolumeInTime: no channel 2"));
}

TEST_F(AudioManagerTest, AProviderThatIsDestroyedIsForgotten)
{
    platform::Node* node = platform::Node::Create("Audio");
    auto& provider = node->AddComponent<VXAudio::AudioInterface>();
    provider.m_audioMixer = m_audio.GetAudioMixer();
    provider.m_allSnapshot = m_audio.GetAllSnapshot();
    provider.m_noneSnapshot = m_audio.GetNoneSnapshot();
    provider.m_musicSnapshot = m_audio.GetMusicSnapshot();
    provider.m_sfxSnapshot = m_audio.GetSFXSnapshot();
    provider.m_audioSoundList = m_audio.GetAudioSoundList();
    AudioManager manager;
    manager.Initialise(&provider);
    EXPECT_EQ(manager.GetAudioSoundList(), m_audio.GetAudioSoundList());
    platform::Destroy(node);
    Tick(1);
    EXPECT_EQ(manager.GetAudioSoundList(), nullptr);
    manager.SetSFXEnabled(false);
    // The switch still changes inside the manager, but the provider's snapshots are out of reach,
    // so the mixer stays at All, where Initialise put it.
    EXPECT_EQ(m_audio.CurrentSnapshot(), "All");
    EXPECT_FALSE(manager.SFXEnabled());
}

TEST_F(AudioManagerTest, ChannelNodesGoWithTheManager)
{
    StartManager();
    EXPECT_NE(platform::Node::FindByName("SFX Channel (2)"), nullptr);
    // Vovirare's pointer is cleared first, so it does not refer to the manager once reset has
    // deleted it. The channel nodes are looked for only after a further frame.
    VXCore::Vovirare::Instance().InitialiseAudioVovirare(nullptr);
    m_manager.reset();
    Tick(1);
    EXPECT_EQ(platform::Node::FindByName("SFX Channel (2)"), nullptr);
}
