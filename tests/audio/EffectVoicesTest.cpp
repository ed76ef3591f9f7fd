/*
 * Plays one-shot effects and loops through the voice pool of a started audio manager and checks
 * which sources sound, how loud and at what pitch. The fixture starts the manager and hands out
 * its voices; a test then requests sounds, ticks the scene so that the sources advance, and looks
 * at the sources again. The last test builds a manager without channels and checks what takes the
 * place of the pool.
 */
#include "audio/EffectVoices.h"

#include "AudioTestScene.h"

#include "core/Tovaro.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <cmath>
#include <vector>

using namespace audio_test;
using VXAudio::AudioManager;
using VXAudio::EffectVoices;

namespace
{
class EffectVoicesTest : public AudioScene
{
  protected:
    EffectVoices& Voices()
    {
        // The manager is started here, so a test has to call this before it reads m_manager.
        EffectVoices* voices = StartManager().GetEffectVoices();
        EXPECT_NE(voices, nullptr);
        return *voices;
    }

    // The pitches the voices playing `clip` sound at, newest start last.
    static std::vector<float> Pitches(const EffectVoices& voices, const platform::AudioClip& clip)
    {
        std::vector<float> out;
        // Clips are compared by address, so a copy of the same sound loaded as another object
        // would not count.
        for (platform::AudioSource* source : voices.Sources())
            if (source->IsPlaying() && source->PlayingClip().get() == &clip)
                out.push_back(source->m_pitch);
        return out;
    }

    const VXAudio::AudioClipReference& Hit() const
    {
        return m_audio.List().RockClatter;
    }
};
} // namespace

TEST_F(EffectVoicesTest, EffectsPlayOnTheEffectsGroupSoTheSoundSwitchMutesThem)
{
    EffectVoices& voices = Voices();
    EXPECT_EQ(voices.Sources().size(), static_cast<size_t>(EffectVoices::VOICE_COUNT));
    const auto& group = m_manager->GetChannel(AudioManager::CHANNEL_SFX)->GetAudioMixerGroup();
    for (platform::AudioSource* source : voices.Sources())
        EXPECT_EQ(source->m_outputGroup, group);
    VXCore::Tovaro::PlayEffectSFX(Hit(), 0.5f);
    Tick(1);
    const std::vector<platform::AudioSource*> sources = voices.Sources();
    // The iterator points into the local list, which is why the list is kept: the checks after the
    // switch go through this same source.
    const auto playing = std::find_if(sources.begin(), sources.end(), [](auto* s) { return s->IsPlaying(); });
    ASSERT_NE(playing, sources.end());
    // The request's volume scales the clip's own one: a clip set to 0.8 would play at 0.4 here.
    EXPECT_FLOAT_EQ((*playing)->m_volume, Hit().volume * 0.5f);
    EXPECT_GT((*playing)->EffectiveVolume(), 0.0f);
    m_manager->SetSFXEnabled(false);
    Tick(1);
    // Muting shows in the effective volume, which takes the group into account.
    EXPECT_EQ((*playing)->EffectiveVolume(), 0.0f);
}

TEST_F(EffectVoicesTest, AClipSoundsAtMostThreeTimesAtOnceAndTheOldestCopyGivesWay)
{
    EffectVoices& voices = Voices();
    // Five starts in separate frames are more than the limit, so the earliest copies must have
    // ended to keep the count at MAX_COPIES.
    for (int i = 0; i < 5; ++i)
    {
        voices.Play(Hit(), 1.0f, 1.0f);
        Tick(1);
    }
    EXPECT_EQ(voices.CopiesPlaying(*Hit().audioClip), EffectVoices::MAX_COPIES);
    voices.Play(m_audio.List().CoinPickup, 1.0f, 1.0f);
    Tick(1);
    EXPECT_EQ(voices.CopiesPlaying(*m_audio.List().CoinPickup.audioClip), 1) << "other sounds still get a voice";
    EXPECT_EQ(voices.CopiesPlaying(*Hit().audioClip), EffectVoices::MAX_COPIES);
    // Waiting past the clip's length lets the newest copy run out as well, without a stop call.
    TickSeconds(Hit().audioClip->Length() + 0.1);
    EXPECT_EQ(voices.CopiesPlaying(*Hit().audioClip), 0);
}

TEST_F(EffectVoicesTest, RepeatedHitsVaryThePitchSlightlyAndAFreshHitDoesNot)
{
    EffectVoices& voices = Voices();
    voices.Play(Hit(), 1.0f, 1.0f);
    Tick(1);
    EXPECT_EQ(Pitches(voices, *Hit().audioClip), std::vector<float>{1.0f});
    voices.Play(Hit(), 1.0f, 1.0f);
    Tick(1);
    voices.Play(Hit(), 1.0f, 1.0f);
    Tick(1);
    const std::vector<float> pitches = Pitches(voices, *Hit().audioClip);
    ASSERT_EQ(pitches.size(), 3u);
    // Starts at the second entry, because the first belongs to the fresh hit and keeps a pitch of
    // exactly 1.
    for (size_t i = 1; i < pitches.size(); ++i)
    {
        EXPECT_NE(pitches[i], 1.0f);
        // The small extra allows for float rounding when a pitch lies right at the edge of the
        // spread.
        EXPECT_LE(std::fabs(pitches[i] - 1.0f), EffectVoices::PITCH_SPREAD + 1e-6f);
        EXPECT_NE(pitches[i], pitches[i - 1]);
    }
    // The final check expects a single pitch, so this wait has to outlast the earlier copies as
    // well as the repeat window.
    TickSeconds(EffectVoices::REPEAT_SECONDS + 0.5);
    voices.Play(Hit(), 1.0f, 1.0f);
    Tick(1);
    EXPECT_EQ(Pitches(voices, *Hit().audioClip), std::vector<float>{1.0f}) << "a hit after a pause is a fresh one";
}

TEST_F(EffectVoicesTest, ALoopHoldsItsVoiceUntilStoppedAndFollowsItsVolume)
{
    EffectVoices& voices = Voices();
    const VXAudio::AudioClipReference& pour = m_audio.List().WaterPour;
    const int loop = voices.StartLoop(pour, 0.25f);
    ASSERT_NE(loop, 0);
    EXPECT_EQ(voices.StartLoop({}, 1.0f), 0) << "no clip, no loop";
    // More different sounds than there are voices: the oldest one-shots give way, the loop does not.
    int sounds = 0;
    for (const auto& [name, entry] : m_audio.List().Entries())
    {
        // Entries without a clip play nothing, and the pour clip is left out so that its copy
        // count stands for the loop alone.
        if (entry->audioClip && entry->audioClip != pour.audioClip)
        {
            voices.Play(*entry, 1.0f, 1.0f);
            ++sounds;
        }
    }
    // Guards the premise: with too few sounds the voices would never run out, and the loop's
    // survival would prove nothing.
    ASSERT_GT(sounds, EffectVoices::VOICE_COUNT);
    Tick(1);
    // A one-shot would have ended after one length, so a copy still playing at one and a half
    // lengths has wrapped around.
    TickSeconds(pour.audioClip->Length() * 1.5);
    ASSERT_EQ(voices.CopiesPlaying(*pour.audioClip), 1) << "the loop kept its voice and goes round";
    voices.SetLoopVolume(loop, 0.5f);
    for (platform::AudioSource* source : voices.Sources())
    {
        if (source->PlayingClip() == pour.audioClip)
        {
            EXPECT_FLOAT_EQ(source->m_volume, pour.volume * 0.5f);
        }
    }
    voices.StopLoop(loop);
    Tick(1);
    EXPECT_EQ(voices.CopiesPlaying(*pour.audioClip), 0);
    // A used-up handle and the 0 that stands for no loop must both be accepted; there is nothing
    // to check but that the calls return.
    voices.StopLoop(loop); // stopped already
    voices.SetLoopVolume(loop, 1.0f);
    voices.StopLoop(0);
}

TEST_F(EffectVoicesTest, WithoutChannelsAnEffectPlaysOnceAtTheOrigin)
{
    AudioManager manager;
    // Without channels there is no pool, yet a one-shot still sounds through a node of its own,
    // while a loop gets the handle 0.
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.GetEffectVoices(), nullptr);
    manager.PlayEffect(m_audio.List().CoinPickup, 1.0f, 1.0f);
    EXPECT_NE(platform::Node::FindByName("One shot audio"), nullptr);
    EXPECT_EQ(manager.StartEffectLoop(m_audio.List().WaterPour, 1.0f), 0);
}
