#pragma once

#include "AudioClipReference.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VXAudio
{
// A set of audio sources routed to one mixer group, for sounds of the world that overlap: each plays at a pitch of
// its own, a clip never sounds more than MAX_COPIES times at once (the oldest copy gives way), and a clip played
// again while it still rings is pitched a little up or down, so a run of hits does not pile up into one loud,
// machine-like sound. Loops hold a voice until they are stopped. Lives on its own node, which survives scene loads.
class EffectVoices final : public platform::Component
{
  public:
    static constexpr int VOICE_COUNT = 16;
    static constexpr int MAX_COPIES = 3;
    // A play this soon (unscaled seconds) after the clip last started counts as a repeat.
    static constexpr float REPEAT_SECONDS = 0.4f;
    // Largest change of pitch a repeat gets, either way.
    static constexpr float PITCH_SPREAD = 0.06f;

    // Adds the voices to the node and routes them to `group`.
    void Init(std::shared_ptr<platform::AudioMixerGroup> group);

    // The clip once, at clip volume x volume; a repeat's pitch varies around `pitch`. Nothing without a clip.
    void Play(const AudioClipReference& clip, float volume, float pitch);
    // The clip looping at clip volume x volume on a voice of its own, until StopLoop; 0 (no loop) without a clip.
    int StartLoop(const AudioClipReference& clip, float volume);
    void SetLoopVolume(int loop, float volume);
    void StopLoop(int loop);

    // How many voices play this clip now.
    int CopiesPlaying(const platform::AudioClip& clip) const;
    // The voices, for inspection.
    std::vector<platform::AudioSource*> Sources() const;

  private:
    struct Voice
    {
        platform::Weak<platform::AudioSource> source;
        std::uint64_t startOrder = 0; // larger is newer
        int loop = 0;                 // the loop holding the voice; 0 for none
        float clipVolume = 1.0f;
    };
    struct Repeats
    {
        double lastStart = -1.0;
        int run = 0; // plays in the current run of repeats
    };

    // The voice a new sound of `clip` takes: a free one, else the oldest copy of the clip once it has MAX_COPIES,
    // else the oldest voice that is not looping; nullptr when loops hold every voice.
    Voice* VoiceFor(const platform::AudioClip& clip);
    float PitchFor(const platform::AudioClip& clip, float pitch);
    Voice* LoopVoice(int loop);
    static bool Busy(const Voice& voice);

    std::vector<Voice> m_voices;
    std::map<const platform::AudioClip*, Repeats> m_repeats;
    std::uint64_t m_starts = 0;
    int m_nextLoop = 1;
};
} // namespace VXAudio
