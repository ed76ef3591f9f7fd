#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
class AudioClip;
class AudioMixer;
class AudioSource;

// What the audio service plays through.
enum class AudioOutput
{
    Device, // the OpenAL Soft device its configuration picks; silent when none opens
    Silent  // no device at all
};

// The engine's audio service: the OpenAL Soft device, clip buffers, and the per-frame upkeep of sources and
// mixers. Playing state is kept from the frame clock, so it is the same with a speaker, a null or wave back end,
// or no device at all.
class AudioSystem final : public EngineModule
{
  public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The running engine's audio service, added on first use.
    static AudioSystem& Get();
    // Asks OpenAL Soft for these back ends ("null", "wave", "pulse,alsa") unless ALSOFT_DRIVERS is set
    // already. Has effect only before the first device of the process opens.
    static void PreferBackEnds(const std::string& drivers);

    bool HasDevice() const;
    const std::string& DeviceName() const
    {
        return m_deviceName;
    } // "" when silent
    // True while any voice still sounds on the device, finished tails included.
    bool DeviceBusy() const;

    // Parameters pushed to a device voice.
    struct VoiceParams
    {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool spatial = false;
        Vector3 position{0.0f};
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
    };

    // Device voices (one OpenAL source each); 0 means none, and every call accepts 0.
    unsigned CreateVoice();
    // letTailRing keeps the voice until the device has played what it was given.
    void DestroyVoice(unsigned voice, bool letTailRing);
    void StartVoice(unsigned voice, const AudioClip& clip, double offsetSeconds);
    void PauseVoice(unsigned voice);
    void ResumeVoice(unsigned voice);
    void StopVoice(unsigned voice);
    void SeekVoice(unsigned voice, double offsetSeconds);
    void SetVoiceParams(unsigned voice, const VoiceParams& params);

    // Used by clips, mixers and sources.
    void ReleaseClip(uint64_t clipId);
    void TrackMixer(AudioMixer& mixer);
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    // The source's node is destroyed once the source has finished.
    void AddTemporary(AudioSource& source);
    bool ApplicationPaused() const
    {
        return m_applicationPaused;
    }

    void EndOfFrame() override;
    void ApplicationPause(bool paused) override;

  private:
    struct Device;

    unsigned BufferFor(const AudioClip& clip);
    void UpdateListener();
    void ReapVoices();

    std::unique_ptr<Device> m_device;
    std::string m_deviceName;
    std::map<uint64_t, unsigned> m_buffers;
    std::vector<unsigned> m_buffersToDelete; // released while a voice still used them
    std::vector<unsigned> m_voices;
    std::vector<unsigned> m_ringing;
    std::vector<AudioSource*> m_sources; // each removes itself when destroyed
    std::vector<Weak<AudioSource>> m_temporaries;
    std::vector<Weak<AudioMixer>> m_mixers;
    bool m_applicationPaused = false;
};
} // namespace platform
