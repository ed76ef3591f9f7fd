/*
 * Keeps each sound's position by arithmetic on unscaled time and lets the audio device follow, so
 * playback state is tracked even when a sound has no device voice. Refresh is the hub: it advances
 * the main voice and the one-shots to the present, drops finished shots, starts voices that are
 * due and pushes their parameters. Play, PlayOneShot, Pause and SetTime call it first, so elapsed
 * time is charged under the old state. Const queries instead advance copies by the pending time,
 * leaving m_clock, the time the voices have reached, where it was.
 */
#include "AudioSource.h"

#include "AudioSystem.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>

namespace platform
{
PLATFORM_COMPONENT(AudioSource, FIELD(m_clip), FIELD(m_outputGroup), FIELD(m_volume), FIELD(m_pitch), FIELD(m_loop),
                   FIELD(m_playOnAwake), FIELD(m_mute), FIELD(m_spatial), FIELD(m_minDistance), FIELD(m_maxDistance),
                   method("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play)),
                   method("Stop", &AudioSource::Stop), method("Pause", &AudioSource::Pause),
                   method("UnPause", &AudioSource::UnPause));

// m_system is null here if the service went first, since its destructor clears the pointer in
// every registered source.
AudioSource::~AudioSource()
{
    ReleaseVoices();
    if (m_system)
        m_system->RemoveSource(*this);
}

// Binds to the service on first use and registers there once. The clock starts at the moment of
// binding, so earlier time is not charged to a voice. During shutdown an unbound source stays
// unbound, and callers must handle the null.
AudioSystem* AudioSource::System()
{
    if (!m_system && Engine::TryInstance() && !Engine::IsQuitting())
    {
        m_system = &AudioSystem::Get();
        m_system->AddSource(*this);
        m_clock = Time::unscaledTimeAsDouble;
    }
    return m_system;
}

void AudioSource::Awake()
{
    System();
}

void AudioSource::OnEnable()
{
    if (m_playOnAwake && m_clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

// Both kinds of pause yield 0, so Refresh then moves m_clock forward without moving a voice, and
// the paused time is dropped.
double AudioSource::PendingSeconds() const
{
    if (m_paused || (m_system && m_system->ApplicationPaused()))
        return 0.0;
    return std::max(0.0, Time::unscaledTimeAsDouble - m_clock);
}

// Spends seconds on the delay first, then on the clip; pitch scales only the second part. With a
// delay of 0.5, 0.7 seconds and pitch 2, the voice ends at position 0.4. It touches only the voice
// it is given, which lets queries run it on copies.
void AudioSource::Advance(Voice& voice, double seconds, float pitch, bool loop)
{
    if (!voice.playing || seconds <= 0.0)
        return;
    if (voice.delay > 0.0)
    {
        if (seconds < voice.delay)
        {
            voice.delay -= seconds;
            return;
        }
        seconds -= voice.delay;
        voice.delay = 0.0;
    }
    voice.position += seconds * std::max(0.0f, pitch);
    double length = voice.clip->Length();
    if (voice.position < length)
        return;
    if (loop && length > 0.0)
    {
        // fmod also covers steps longer than the clip: with length 3, position 7.5 becomes 1.5.
        voice.position = std::fmod(voice.position, length);
        return;
    }
    voice.playing = false;
    voice.started = false; // the device plays out what it has by itself
    voice.position = 0.0;
}

void AudioSource::Refresh()
{
    double seconds = PendingSeconds();
    m_clock = Time::unscaledTimeAsDouble;
    Advance(m_main, seconds, m_pitch, m_loop);
    for (auto& shot : m_oneShots)
        Advance(shot, seconds, m_pitch, false);
    // A finished shot gives up its device voice with the tail still ringing, as the device may lag
    // slightly behind this clock.
    std::erase_if(m_oneShots, [this](const Voice& shot) {
        if (shot.playing)
            return false;
        if (m_system)
            m_system->DestroyVoice(shot.device, true);
        return true;
    });
    if (!m_system)
        return;
    // A delay that ran out mid-frame has already moved the position: a delay of 0.010 in a step of
    // 0.016 seconds at pitch 1 starts the device at 0.006.
    auto startIfDue = [this](Voice& voice) {
        if (voice.playing && !voice.started && voice.delay <= 0.0 && !m_paused)
        {
            PushParams(voice);
            m_system->StartVoice(voice.device, *voice.clip, voice.position);
            voice.started = true;
        }
    };
    startIfDue(m_main);
    for (auto& shot : m_oneShots)
        startIfDue(shot);
    if (m_main.started)
        PushParams(m_main);
    for (const auto& shot : m_oneShots)
        PushParams(shot);
}

void AudioSource::PushParams(const Voice& voice) const
{
    if (!m_system || !voice.device)
        return;
    AudioSystem::VoiceParams p;
    p.gain = EffectiveVolume() * voice.volumeScale;
    p.pitch = m_pitch;
    // Compares addresses, so the main voice must be passed as the member itself; a copy would not
    // loop.
    p.loop = &voice == &m_main && m_loop;
    p.spatial = m_spatial;
    p.position = GetNode().Position();
    p.minDistance = m_minDistance;
    p.maxDistance = m_maxDistance;
    m_system->SetVoiceParams(voice.device, p);
}

void AudioSource::Play()
{
    Play(0);
}

void AudioSource::Play(uint64_t delaySamples)
{
    AudioSystem* system = System();
    // Settles the one-shots and sets m_clock to the present, or the new sound would be charged for
    // time before it began.
    if (system)
        Refresh();
    if (m_main.started && system)
        system->StopVoice(m_main.device);
    m_main.started = false;
    m_main.clip = m_clip;
    m_main.position = 0.0;
    m_main.delay = static_cast<double>(delaySamples) / DELAY_SAMPLE_RATE;
    m_main.playing = m_clip && m_clip->Length() > 0.0;
    if (m_paused)
    {
        // Playing again also ends a pause, for the one-shots too.
        m_paused = false;
        if (system)
            for (const auto& shot : m_oneShots)
                if (shot.started)
                    system->ResumeVoice(shot.device);
    }
    if (!m_main.playing || !system)
        return;
    if (!m_main.device)
        m_main.device = system->CreateVoice();
    Refresh();
}

void AudioSource::PlayDelayed(float delaySeconds)
{
    Play(static_cast<uint64_t>(std::llround(std::max(0.0f, delaySeconds) * DELAY_SAMPLE_RATE)));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (!clip || clip->Length() <= 0.0)
        return;
    AudioSystem* system = System();
    if (system)
        Refresh();
    Voice shot;
    shot.clip = clip;
    shot.playing = true;
    shot.volumeScale = std::max(0.0f, volumeScale);
    shot.device = system ? system->CreateVoice() : 0;
    // A shot added while paused waits in the list, and the Refresh in UnPause starts it.
    m_oneShots.push_back(std::move(shot));
    if (system)
        Refresh();
}

void AudioSource::Pause()
{
    if (m_paused)
        return;
    // Must come before the flag is set, since PendingSeconds returns 0 afterwards and the time
    // since the last Refresh would be lost.
    if (m_system)
        Refresh();
    m_paused = true;
    if (!m_system)
        return;
    if (m_main.started)
        m_system->PauseVoice(m_main.device);
    for (const auto& shot : m_oneShots)
        if (shot.started)
            m_system->PauseVoice(shot.device);
}

void AudioSource::UnPause()
{
    if (!m_paused)
        return;
    // Moves the clock to the present before the flag drops, or the voices would jump ahead by the
    // part of the pause that no Refresh has covered.
    m_clock = Time::unscaledTimeAsDouble;
    m_paused = false;
    if (!m_system)
        return;
    if (m_main.started)
        m_system->ResumeVoice(m_main.device);
    for (const auto& shot : m_oneShots)
        if (shot.started)
            m_system->ResumeVoice(shot.device);
    Refresh();
}

void AudioSource::Stop()
{
    // A voice that already finished keeps its last few device samples, so the sound is not clipped.
    if (m_system && m_main.playing && m_main.started)
        m_system->StopVoice(m_main.device);
    m_main.playing = false;
    m_main.started = false;
    m_main.position = 0.0;
    m_main.delay = 0.0;
    m_main.clip.reset();
    for (const auto& shot : m_oneShots)
        if (m_system)
            m_system->DestroyVoice(shot.device, false);
    m_oneShots.clear();
    m_paused = false;
    m_clock = Time::unscaledTimeAsDouble;
}

void AudioSource::ReleaseVoices()
{
    if (!m_system)
        return;
    // A main voice that has already finished may ring out; one still playing is cut.
    m_system->DestroyVoice(m_main.device, !m_main.playing);
    m_main.device = 0;
    for (const auto& shot : m_oneShots)
        m_system->DestroyVoice(shot.device, false);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    if (m_paused)
        return false;
    double seconds = PendingSeconds();
    Voice main = m_main;
    Advance(main, seconds, m_pitch, m_loop);
    if (main.playing)
        return true;
    for (const auto& shot : m_oneShots)
    {
        Voice copy = shot;
        Advance(copy, seconds, m_pitch, false);
        if (copy.playing)
            return true;
    }
    return false;
}

float AudioSource::GetTime() const
{
    Voice main = m_main;
    Advance(main, PendingSeconds(), m_pitch, m_loop);
    return static_cast<float>(main.position);
}

void AudioSource::SetTime(float seconds)
{
    if (m_system)
        Refresh();
    if (!m_main.clip)
        return;
    m_main.position = std::clamp(static_cast<double>(seconds), 0.0, m_main.clip->Length());
    // A voice still waiting out its delay is not moved on the device here; Refresh starts it from
    // the new position when it is due.
    if (m_main.started && m_system)
        m_system->SeekVoice(m_main.device, m_main.position);
    if (m_system)
        Refresh();
}

float AudioSource::EffectiveVolume() const
{
    if (m_mute)
        return 0.0f;
    return m_volume * (m_outputGroup ? m_outputGroup->EffectiveGain() : 1.0f);
}

std::shared_ptr<AudioClip> AudioSource::PlayingClip() const
{
    Voice main = m_main;
    Advance(main, PendingSeconds(), m_pitch, m_loop);
    return main.playing ? main.clip : nullptr;
}

int AudioSource::OneShotsPlaying() const
{
    int count = 0;
    double seconds = PendingSeconds();
    for (const auto& shot : m_oneShots)
    {
        Voice copy = shot;
        Advance(copy, seconds, m_pitch, false);
        count += copy.playing ? 1 : 0;
    }
    return count;
}

AudioSource* AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const Vector3& position, float volume)
{
    if (!clip || !Engine::TryInstance() || Engine::IsQuitting())
        return nullptr;
    Node* node = Node::Create("One shot audio");
    node->SetPosition(position);
    auto& source = node->AddComponent<AudioSource>();
    source.m_playOnAwake = false;
    source.m_clip = clip;
    source.m_volume = volume;
    source.m_spatial = true;
    source.m_minDistance = PLAY_AT_POINT_MIN_DISTANCE;
    // The fields are set first, as Play copies m_clip and pushes volume and distances at once.
    source.Play();
    // Registered after Play, because EndOfFrame destroys temporaries that are not playing.
    AudioSystem::Get().AddTemporary(source);
    return &source;
}
} // namespace platform
