/*
 * Plays overlapping effects on a fixed pool of audio sources. Init has to run first, since without
 * voices Play does nothing and StartLoop returns 0. Both ask VoiceFor for a voice, stop whatever
 * it was playing and stamp it with a rising start number, by which VoiceFor later tells the
 * oldest. A loop's number is kept in its voice, and SetLoopVolume and StopLoop find the voice
 * again through it.
 */
#include "EffectVoices.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <cmath>

namespace VXAudio
{
namespace
{
// The golden ratio's fractional part: its multiples fall evenly over [0, 1) and never near the last one.
constexpr double GOLDEN_FRACTION = 0.6180339887498949;
} // namespace

// A second call adds no voices beyond VOICE_COUNT, but moves the existing ones to the new group.
void EffectVoices::Init(std::shared_ptr<platform::AudioMixerGroup> group)
{
    while (static_cast<int>(m_voices.size()) < VOICE_COUNT)
    {
        auto& source = GetNode().AddComponent<platform::AudioSource>();
        source.m_playOnAwake = false;
        m_voices.push_back({&source, 0, 0, 1.0f});
    }
    for (Voice& voice : m_voices)
        if (platform::AudioSource* source = voice.source.Get())
            source->m_outputGroup = group;
}

// A loop counts as busy even while its source is silent, so no other sound can take its voice.
bool EffectVoices::Busy(const Voice& voice)
{
    const platform::AudioSource* source = voice.source.Get();
    return voice.loop != 0 || (source && source->IsPlaying());
}

// One pass finds the first free voice, the oldest copy of the clip and the oldest one-shot; loops
// are neither counted as copies nor taken over.
EffectVoices::Voice* EffectVoices::VoiceFor(const platform::AudioClip& clip)
{
    Voice* oldestCopy = nullptr;
    Voice* oldest = nullptr;
    Voice* free = nullptr;
    int copies = 0;
    for (Voice& voice : m_voices)
    {
        platform::AudioSource* source = voice.source.Get();
        if (!source)
            continue;
        if (!Busy(voice))
        {
            free = free ? free : &voice;
            continue;
        }
        if (voice.loop != 0)
            continue;
        if (source->PlayingClip().get() == &clip)
        {
            ++copies;
            if (!oldestCopy || voice.startOrder < oldestCopy->startOrder)
                oldestCopy = &voice;
        }
        if (!oldest || voice.startOrder < oldest->startOrder)
            oldest = &voice;
    }
    // Tested before the free voice: with three copies sounding, a fourth play restarts the oldest
    // of them even if other voices are idle.
    if (copies >= MAX_COPIES)
        return oldestCopy;
    return free ? free : oldest;
}

float EffectVoices::PitchFor(const platform::AudioClip& clip, float pitch)
{
    Repeats& repeats = m_repeats[&clip];
    const double now = platform::Time::unscaledTimeAsDouble;
    // The gap is measured from the previous start, so a run lasts as long as each play follows the
    // last within REPEAT_SECONDS. A negative lastStart marks a clip not played before.
    repeats.run = repeats.lastStart >= 0.0 && now - repeats.lastStart <= REPEAT_SECONDS ? repeats.run + 1 : 0;
    repeats.lastStart = now;
    if (repeats.run == 0)
        return pitch;
    // The golden ratio's fractions spread the repeats evenly over the range, never twice at one pitch in a row.
    const double spread = std::fmod(static_cast<double>(repeats.run) * GOLDEN_FRACTION, 1.0) * 2.0 - 1.0;
    // For example, run 1 gives a spread of about 0.236 and a factor of 1.014; run 2 gives -0.528
    // and 0.968.
    return pitch * (1.0f + PITCH_SPREAD * static_cast<float>(spread));
}

void EffectVoices::Play(const AudioClipReference& clip, float volume, float pitch)
{
    if (!clip.audioClip)
        return;
    Voice* voice = VoiceFor(*clip.audioClip);
    platform::AudioSource* source = voice ? voice->source.Get() : nullptr;
    if (!source)
        return;
    source->Stop();
    source->m_clip = clip.audioClip;
    source->m_loop = false;
    source->m_volume = clip.volume * volume;
    // Called only once a voice is found, so a dropped sound does not lengthen the run.
    source->m_pitch = PitchFor(*clip.audioClip, pitch);
    voice->startOrder = ++m_starts;
    voice->clipVolume = clip.volume;
    source->Play();
}

int EffectVoices::StartLoop(const AudioClipReference& clip, float volume)
{
    if (!clip.audioClip)
        return 0;
    Voice* voice = VoiceFor(*clip.audioClip);
    platform::AudioSource* source = voice ? voice->source.Get() : nullptr;
    if (!source)
        return 0;
    source->Stop();
    source->m_clip = clip.audioClip;
    source->m_loop = true;
    source->m_volume = clip.volume * volume;
    source->m_pitch = 1.0f;
    voice->startOrder = ++m_starts;
    // SetLoopVolume multiplies this stored volume, so repeated changes do not build on each other.
    voice->clipVolume = clip.volume;
    // Each loop gets a new number, so a number kept after StopLoop does not match a later loop on
    // the same voice.
    voice->loop = m_nextLoop++;
    source->Play();
    return voice->loop;
}

EffectVoices::Voice* EffectVoices::LoopVoice(int loop)
{
    // Voices without a loop hold 0, so a search for 0 would return one of them.
    if (loop == 0)
        return nullptr;
    for (Voice& voice : m_voices)
        if (voice.loop == loop)
            return &voice;
    return nullptr;
}

void EffectVoices::SetLoopVolume(int loop, float volume)
{
    if (Voice* voice = LoopVoice(loop))
        if (platform::AudioSource* source = voice->source.Get())
            source->m_volume = voice->clipVolume * volume;
}

void EffectVoices::StopLoop(int loop)
{
    Voice* voice = LoopVoice(loop);
    if (!voice)
        return;
    // Cleared before the source is checked, so the loop ends even when its source is gone.
    voice->loop = 0;
    if (platform::AudioSource* source = voice->source.Get())
    {
        source->Stop();
        source->m_loop = false;
    }
}

// Unlike the count in VoiceFor, this one includes loops of the clip.
int EffectVoices::CopiesPlaying(const platform::AudioClip& clip) const
{
    int copies = 0;
    for (const Voice& voice : m_voices)
    {
        const platform::AudioSource* source = voice.source.Get();
        copies += source && source->IsPlaying() && source->PlayingClip().get() == &clip ? 1 : 0;
    }
    return copies;
}

std::vector<platform::AudioSource*> EffectVoices::Sources() const
{
    std::vector<platform::AudioSource*> out;
    for (const Voice& voice : m_voices)
        if (platform::AudioSource* source = voice.source.Get())
            out.push_back(source);
    return out;
}
} // namespace VXAudio

PLATFORM_COMPONENT(VXAudio::EffectVoices);
