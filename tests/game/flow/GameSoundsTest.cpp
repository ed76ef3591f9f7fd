/*
 * Plays named sounds through GameSounds while the main music runs, then steps time and reads the
 * music channel's volume or counts the playing copies of a clip. The fixture starts the music and
 * keeps its undisturbed volume, against which the ducking tests compare.
 */
#include "game/flow/GameSounds.h"

#include "audio/AudioTestScene.h"
#include "audio/EffectVoices.h"
#include "core/Tovaro.h"

#include <algorithm>

#include <cmath>

using namespace audio_test;
using VXAudio::AudioManager;

namespace
{
class GameSoundsTest : public AudioScene
{
  protected:
    void SetUp() override
    {
        AudioScene::SetUp();
        StartManager();
        VXCore::Tovaro::PlayMusic(m_audio.List().MusicMain, 0, true, true, {}, AudioManager::CHANNEL_MUSIC, 1.0f);
        // One tick lets the music source take its volume before the baseline is read.
        Tick(1);
        m_music = Source(AudioManager::CHANNEL_MUSIC).m_volume;
    }

    float Music()
    {
        return Source(AudioManager::CHANNEL_MUSIC).m_volume;
    }

    double Jingle() const
    {
        return m_audio.List().WinJingle.audioClip->Length();
    }

    float m_music = 0.0f;
};
} // namespace

// The extra 0.1 s puts the first reading past the end of the fade. The second wait covers the
// whole jingle and the fade back, although part of the jingle has already played.
TEST_F(GameSoundsTest, TheMusicDipsUnderAJingleAndComesBackAfterIt)
{
    GameSounds::PlayOverMusic("WinJingle");
    TickSeconds(GameSounds::DUCK_FADE_SECONDS + 0.1);
    EXPECT_NEAR(Music(), m_music * GameSounds::DUCKED_MUSIC, 1e-4f);
    TickSeconds(Jingle() + GameSounds::UNDUCK_FADE_SECONDS);
    EXPECT_NEAR(Music(), m_music, 1e-4f);
}

TEST_F(GameSoundsTest, OverlappingJinglesRestoreTheMusicOnceTheLastEnds)
{
    const double second = 0.5;
    // Both ends are counted from the start of the first jingle; the second starts 0.5 s later.
    const double lastEnd = std::max(Jingle(), second + m_audio.List().LoseSting.audioClip->Length());
    ASSERT_GT(lastEnd, Jingle() + 0.2) << "the second ends after the first";
    GameSounds::PlayOverMusic("WinJingle");
    TickSeconds(second);
    GameSounds::PlayOverMusic("LoseSting");
    // Brings the clock to 0.1 s after the first jingle's end. The assertion above keeps the second
    // one playing for at least 0.1 s more, so the music must still be down.
    TickSeconds(Jingle() + 0.1 - second);
    EXPECT_NEAR(Music(), m_music * GameSounds::DUCKED_MUSIC, 1e-4f) << "the first has ended, the second plays on";
    TickSeconds(lastEnd - Jingle() - 0.1 + GameSounds::UNDUCK_FADE_SECONDS + 0.1);
    EXPECT_NEAR(Music(), m_music, 1e-4f);
}

TEST_F(GameSoundsTest, WithTheSoundSwitchOffAJingleLeavesTheMusicAlone)
{
    m_manager->SetSFXEnabled(false);
    GameSounds::PlayOverMusic("WinJingle");
    TickSeconds(GameSounds::DUCK_FADE_SECONDS + 0.1);
    // Compared exactly, because no fade may touch the volume here.
    EXPECT_EQ(Music(), m_music);
}

TEST_F(GameSoundsTest, RateLimitedEffectsSkipStartsThatComeTooSoon)
{
    const VXAudio::EffectVoices& voices = *m_manager->GetEffectVoices();
    const platform::AudioClip& clatter = *m_audio.List().RockClatter.audioClip;
    // Each call asks for a gap of 0.25 s, so of these ten, one tick apart, only the first may
    // start a copy.
    for (int i = 0; i < 10; ++i)
    {
        GameSounds::PlayEffect("RockClatter", 1.0f, 0.25f);
        Tick(1);
    }
    EXPECT_EQ(voices.CopiesPlaying(clatter), 1) << "ten steps of rocks forming, one clatter";
    TickSeconds(0.25);
    GameSounds::PlayEffect("RockClatter", 1.0f, 0.25f);
    Tick(1);
    EXPECT_EQ(voices.CopiesPlaying(clatter), 1) << "the first has ended; the next one starts";
    // A name without a sound must simply return; there is nothing to measure.
    GameSounds::PlayEffect("NoSuchSound");
}
