/*
 * Checks when an audio source starts, holds, loops and ends, measured in engine frames of 1/64 s.
 * The usual test makes a node with an AudioSource, gives it a generated tone whose length is a
 * known number of frames, and ticks the engine by hand. A tone of 11025 samples at 44100 Hz lasts
 * 16 frames, and most of the expected counts derive from that. Other tests cover one-shots,
 * temporary sources at a point, and a speaker prefab routed through a mixer group.
 */
#include "platform/audio/AudioSource.h"

#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Node.h"

using namespace platform;
using namespace audiotest;

namespace
{
class AudioSourceTest : public AudioTest
{
};

// Frames until the source reports it has stopped, counting the frame of the call as 0.
int FramesUntilSilent(Engine& engine, AudioSource& source, int limit = 1000)
{
    for (int frame = 0; frame < limit; ++frame)
    {
        // The check comes before the tick, so a source that is already silent gives 0.
        if (!source.IsPlaying())
            return frame;
        engine.Tick(DT);
    }
    // A source that is still playing at the limit gives -1, which fails the caller's comparison
    // instead of hanging the test.
    return -1;
}

struct Output
{
    const char* name;
    AudioOutput output;
};
const Output OUTPUTS[] = {{"null device", AudioOutput::Device}, {"no device", AudioOutput::Silent}};
} // namespace

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthAtItsPitchWhateverTheDevice)
{
    struct Case
    {
        int64_t samples;
        int rate;
        float pitch;
        int frames;
    };
    // Frames are samples / rate / pitch * 64. For example 11025 / 44100 is 0.25 s, or 16 frames;
    // pitch 2 halves that to 8, and a rate of 22050 doubles it to 32.
    const Case cases[] = {
        {11025, 44100, 1.0f, 16}, // 0.25 s
        {11025, 44100, 2.0f, 8},
        {11025, 44100, 0.5f, 32},
        {11025, 22050, 1.0f, 32}, // the clip's own rate sets its length
    };
    // The same table runs with and without a device, because the end of a clip has to follow the
    // ticked time and not the sound hardware.
    for (const auto& out : OUTPUTS)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(out.name) + ", " + std::to_string(c.samples) + " samples at " +
                         std::to_string(c.rate) + " Hz, pitch " + std::to_string(c.pitch));
            Engine engine;
            // The module is added before the source plays, so that the source uses the output
            // chosen for this round.
            auto& system = engine.AddModule<AudioSystem>(out.output);
            EXPECT_EQ(system.HasDevice(), out.output == AudioOutput::Device);
            auto& source = Node::Create("S")->AddComponent<AudioSource>();
            source.m_clip = MakeTone(c.samples, c.rate);
            source.m_pitch = c.pitch;
            source.Play();
            EXPECT_EQ(FramesUntilSilent(engine, source), c.frames);
            // Once the clip has ended the position reads 0, not the clip's length.
            EXPECT_EQ(source.GetTime(), 0.0f);
        }
    }
}

TEST_F(AudioSourceTest, DelayInSamplesPostponesTheStartButCountsAsPlaying)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    source.m_clip = MakeTone(11025);
    source.Play(22050); // half a second at 44 100 per second
    // The delay is 32 frames, so after 31 the source is still waiting: it counts as playing, but
    // its position has not moved.
    Tick(engine, 31);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0f);
    Tick(engine, 2);
    // 33 frames have passed, 32 of delay and one of sound. That leaves 15 of the clip's 16 frames.
    EXPECT_FLOAT_EQ(source.GetTime(), DT);
    EXPECT_EQ(FramesUntilSilent(engine, source), 15);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndNeverEnds)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    source.m_clip = MakeTone(11025);
    source.m_loop = true;
    source.Play();
    // 84 frames are five full passes of 16 and 4 frames of the sixth, so the position has wrapped
    // to 4 frames.
    Tick(engine, 16 * 5 + 4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.GetTime(), 4 * DT);
    source.m_loop = false; // the current pass still finishes
    // The sixth pass has 16 - 4 = 12 frames left when looping is turned off.
    EXPECT_EQ(FramesUntilSilent(engine, source), 12);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseCarriesOn)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    source.m_clip = MakeTone(11025);
    source.Play();
    Tick(engine, 4);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // The pause lasts longer than the whole clip, so a position that kept running would show.
    Tick(engine, 50);
    EXPECT_FLOAT_EQ(source.GetTime(), 4 * DT);
    source.UnPause();
    // 4 of the 16 frames were played before the pause, so 12 remain.
    EXPECT_EQ(FramesUntilSilent(engine, source), 12);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningWithTheCurrentClip)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    source.m_clip = MakeTone(11025, 44100, 440.0, "A");
    source.Play();
    Tick(engine, 10);
    auto second = MakeTone(22050, 44100, 660.0, "B");
    source.m_clip = second;
    // Play is called while A is still sounding, with no Stop before it. B replaces A and starts at
    // 0.
    source.Play();
    EXPECT_EQ(source.PlayingClip(), second);
    EXPECT_EQ(source.GetTime(), 0.0f);
    // B is 22050 samples, or 32 frames, and plays in full: the 10 frames already spent on A don't
    // count against it.
    EXPECT_EQ(FramesUntilSilent(engine, source), 32);
    EXPECT_EQ(source.PlayingClip(), nullptr);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutReplacingIt)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    auto music = MakeTone(11025, 44100, 440.0, "Music");
    source.m_clip = music;
    source.Play();
    source.PlayOneShot(MakeTone(22050, 44100, 880.0, "Chime"));
    source.PlayOneShot(MakeTone(5512, 44100, 990.0, "Click"));
    // A null clip is ignored, so the count below stays at 2.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(source.PlayingClip(), music);
    EXPECT_EQ(source.OneShotsPlaying(), 2);
    // After 16 frames the music has just ended and the click, about 8 frames long, is over. The
    // chime lasts 32 frames and has 16 to go.
    Tick(engine, 16);
    EXPECT_EQ(source.PlayingClip(), nullptr);
    EXPECT_EQ(source.OneShotsPlaying(), 1);
    EXPECT_TRUE(source.IsPlaying()); // the chime still sounds
    EXPECT_EQ(FramesUntilSilent(engine, source), 16);

    // m_clip is still the music, since one-shots leave it alone. Stop then has to silence the clip
    // and the one-shot together.
    source.Play();
    source.PlayOneShot(MakeTone(22050));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.OneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporarySourceThatGoesWhenDone)
{
    Engine engine;
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, Vector3(0.0f)), nullptr);
    AudioSource* source = AudioSource::PlayClipAtPoint(MakeTone(11025), Vector3(1.0f, 2.0f, 0.0f), 0.5f);
    ASSERT_NE(source, nullptr);
    // The node goes away by itself when the sound is done, so the test watches it through a weak
    // reference; the source pointer must not be used after that.
    Weak<Node> node(&source->GetNode());
    EXPECT_EQ(node->name, "One shot audio");
    EXPECT_EQ(node->Position(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(source->m_spatial);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);
    // At 15 of 16 frames the node still has to be there. The ASSERT protects the use of source on
    // the line after it.
    Tick(engine, 15);
    ASSERT_TRUE(node);
    EXPECT_TRUE(source->IsPlaying());
    // The clip ends with the first of these three frames, and the other two leave room for the
    // node to be removed.
    Tick(engine, 3);
    EXPECT_FALSE(node);
}

TEST_F(AudioSourceTest, DataFileSourcePlaysOnAwakeThroughItsGroupAndStopsWhenDisabled)
{
    UseTestAssets();
    Engine engine;
    Node* speaker = Resources::Instantiate("Prefabs/Speaker");
    ASSERT_NE(speaker, nullptr);
    auto* source = speaker->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The test never calls Play: instantiating the prefab starts the sound.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->m_clip->Samples(), 11025);
    ASSERT_NE(source->m_outputGroup, nullptr);
    EXPECT_EQ(source->m_outputGroup->Path(), "Master/SFX");

    // Load has to return the very mixer that the speaker's group belongs to, or the transition
    // would not reach the source.
    auto mixer = Resources::Load<AudioMixer>("Audio/TestMixer");
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    // The group's gain is part of the source's effective volume: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.8f * 0.5f * 0.5f);
    source->m_mute = true;
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);

    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Nothing but the activation starts the source again here.
    speaker->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ApplicationPauseStopsTheClock)
{
    Engine engine;
    auto& source = Node::Create("S")->AddComponent<AudioSource>();
    source.m_clip = MakeTone(11025);
    source.Play();
    Tick(engine, 4);
    engine.SendApplicationPause(true);
    // 40 frames are more than the 12 that are left, so a clock that ran on during the pause would
    // have ended the clip.
    Tick(engine, 40);
    engine.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(source.GetTime(), 4 * DT);
    EXPECT_EQ(FramesUntilSilent(engine, source), 12);
}
