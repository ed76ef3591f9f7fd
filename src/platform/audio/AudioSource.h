#pragma once

#include "AudioClip.h"
#include "AudioMixer.h"

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{
class AudioSystem;

// Plays a clip on its node: volume, pitch, loop, delayed start, one-shots over the current clip, pause and
// resume, routed through a mixer group. Whether it plays, and where in the clip, follows the frame clock
// (unscaled time), so a clip of N samples at rate R ends N / R seconds after it starts at pitch 1.
class AudioSource final : public Component
{
  public:
    // Rate at which Play's delay is counted.
    static constexpr int DELAY_SAMPLE_RATE = 44100;
    // Sounds played at a point are at full volume up to this far from the listener.
    static constexpr float PLAY_AT_POINT_MIN_DISTANCE = 10.0f;

    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<AudioMixerGroup> m_outputGroup;
    float m_volume = 1.0f;
    float m_pitch = 1.0f; // playback speed; 0 or less holds the sound still
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    // Positioned at the node and heard from the main camera; otherwise heard straight on.
    bool m_spatial = false;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;

    ~AudioSource() override;

    // Starts m_clip from the beginning (now, or after delaySamples counted at 44 100 per second).
    void Play();
    void Play(uint64_t delaySamples);
    void PlayDelayed(float delaySeconds);
    // Plays clip once over whatever the source plays, at m_volume x volumeScale; m_clip is left alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    // True from Play until the clip ends (waiting out a delay counts), or while a one-shot sounds; false when paused.
    bool IsPlaying() const;
    bool IsPaused() const
    {
        return m_paused;
    }
    // Seconds into the current clip.
    float GetTime() const;
    void SetTime(float seconds);
    // m_volume times the output group's gain; 0 when muted.
    float EffectiveVolume() const;
    // The clip the main voice plays (m_clip as it was at Play); none once stopped or finished.
    std::shared_ptr<AudioClip> PlayingClip() const;
    int OneShotsPlaying() const;

    // Plays clip once at a world position on a temporary source (node "One shot audio"), destroyed when it ends.
    // Returns that source, valid until then; nullptr without a clip.
    static AudioSource* PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position,
                                        float volume = 1.0f);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;

    struct Voice
    {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0; // seconds into the clip
        double delay = 0.0;    // seconds before it starts
        bool playing = false;
        bool started = false; // the device voice has been started
        float volumeScale = 1.0f;
        unsigned device = 0;
    };

    AudioSystem* System();
    // Seconds of clock the source has not accounted for yet.
    double PendingSeconds() const;
    static void Advance(Voice& voice, double seconds, float pitch, bool loop);
    // Brings the voices to the current time and the device up to date.
    void Refresh();
    void PushParams(const Voice& voice) const;
    void ReleaseVoices();

    AudioSystem* m_system = nullptr;
    Voice m_main;
    std::vector<Voice> m_oneShots;
    double m_clock = 0.0; // unscaled time the voices are at
    bool m_paused = false;
};
} // namespace platform
