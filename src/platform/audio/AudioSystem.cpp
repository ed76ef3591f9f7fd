/*
 * Owns the OpenAL device and hands it to sources as numbered voices, where 0 means none. The voice
 * calls ignore 0 and do nothing without a device, so a silent run follows the same path as an
 * audible one. Clip samples are uploaded once per clip id and shared by the voices that play them.
 * EndOfFrame drives the work in order: mixers, sources, temporaries, listener, then the freeing of
 * voices and buffers that had to wait. m_voices lists the live device voices, including those in
 * m_ringing that are only playing out their tails.
 */
#include "AudioSystem.h"

#include "AudioClip.h"
#include "AudioMixer.h"
#include "AudioSource.h"

#include "platform/app/Log.h"
#include "platform/scene/Camera.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>

#include <cstdlib>

// The browser's OpenAL headers leave out the calling-convention macro; it is empty on this system's other targets.
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

namespace platform
{
namespace
{
// OpenAL caps a voice at gain 1 unless told otherwise; mixer groups may boost a quiet clip well past that.
constexpr ALfloat MAX_VOICE_GAIN = 16.0f;
// OpenAL refuses a pitch of zero or below; the slowest pitch we ask for is all but a stop.
constexpr float MIN_PITCH = 0.001f;

using DevicePauseFn = void(ALC_APIENTRY*)(ALCdevice*);

// Scene coordinates have z pointing away from the viewer; OpenAL's point towards it.
void ToAl(const Vector3& v, ALfloat out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
} // namespace

// Exists only once both device and context are ready, so a null m_device is the test for running
// silent. pause and resume stay null without the extension.
struct AudioSystem::Device
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    DevicePauseFn pause = nullptr;
    DevicePauseFn resume = nullptr;
};

AudioSystem::AudioSystem(AudioOutput output)
{
    if (output == AudioOutput::Silent)
        return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
    {
        Log::Warning("Audio: no output device could be opened; running silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        // A context that was created but could not be made current must go before its device is
        // closed.
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Audio: the output device refused a context; running silent");
        return;
    }
    m_device = std::make_unique<Device>();
    m_device->device = device;
    m_device->context = context;
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
    {
        m_device->pause = reinterpret_cast<DevicePauseFn>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        m_device->resume = reinterpret_cast<DevicePauseFn>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    }
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER))
        m_deviceName = name;
    // Gives full gain up to the reference distance, then less with distance: with a reference of
    // 10, a voice 20 away has gain 0.5 at the default rolloff. Past the maximum distance it falls
    // no further.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

AudioSystem::~AudioSystem()
{
    // Sources that outlive the service (on detached nodes) must not call back.
    for (AudioSource* source : m_sources)
        source->m_system = nullptr;
    if (!m_device)
        return;
    // Voices go before buffers, because OpenAL refuses to delete a buffer that a source still
    // holds. Ringing voices need no loop of their own, as they are still in m_voices.
    for (unsigned voice : m_voices)
    {
        ALuint id = voice;
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    for (auto& [clip, buffer] : m_buffers)
    {
        ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
    for (unsigned buffer : m_buffersToDelete)
    {
        ALuint id = buffer;
        alDeleteBuffers(1, &id);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_device->context);
    alcCloseDevice(m_device->device);
}

AudioSystem& AudioSystem::Get()
{
    Engine& engine = Engine::Instance();
    if (auto* audio = engine.GetModule<AudioSystem>())
        return *audio;
    return engine.AddModule<AudioSystem>();
}

void AudioSystem::PreferBackEnds(const std::string& drivers)
{
    // The last argument, 0, keeps a value already in the environment. OpenAL Soft reads the
    // variable when it starts up, so this has to run before the first device is opened.
    setenv("ALSOFT_DRIVERS", drivers.c_str(), 0);
}

bool AudioSystem::HasDevice() const
{
    return m_device != nullptr;
}

bool AudioSystem::DeviceBusy() const
{
    if (!m_device)
        return false;
    for (unsigned voice : m_voices)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return true;
    }
    return false;
}

unsigned AudioSystem::CreateVoice()
{
    if (!m_device)
        return 0;
    // Clears any earlier error, so the check below speaks for alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR)
        return 0; // out of device voices: this one is heard nowhere but still keeps time
    alSourcef(id, AL_MAX_GAIN, MAX_VOICE_GAIN);
    m_voices.push_back(id);
    return id;
}

void AudioSystem::DestroyVoice(unsigned voice, bool letTailRing)
{
    if (!voice || !m_device)
        return;
    if (letTailRing)
    {
        // A looping voice would never stop ringing. The voice stays in m_voices until ReapVoices
        // finds it no longer playing and calls back with false.
        alSourcei(voice, AL_LOOPING, AL_FALSE);
        m_ringing.push_back(voice);
        return;
    }
    ALuint id = voice;
    alSourceStop(id);
    alDeleteSources(1, &id);
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

void AudioSystem::StartVoice(unsigned voice, const AudioClip& clip, double offsetSeconds)
{
    if (!voice || !m_device)
        return;
    unsigned buffer = BufferFor(clip);
    // A source must be stopped before its buffer can be changed. An offset set after that takes
    // effect when play begins.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    if (offsetSeconds > 0.0)
        alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(voice);
}

void AudioSystem::PauseVoice(unsigned voice)
{
    if (voice && m_device)
        alSourcePause(voice);
}

void AudioSystem::ResumeVoice(unsigned voice)
{
    if (!voice || !m_device)
        return;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    // Playing a source that has stopped would start it again from the beginning, so only a paused
    // one is resumed.
    if (state == AL_PAUSED)
        alSourcePlay(voice);
}

void AudioSystem::StopVoice(unsigned voice)
{
    if (voice && m_device)
        alSourceStop(voice);
}

void AudioSystem::SeekVoice(unsigned voice, double offsetSeconds)
{
    if (voice && m_device)
        alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offsetSeconds)));
}

void AudioSystem::SetVoiceParams(unsigned voice, const VoiceParams& p)
{
    if (!voice || !m_device)
        return;
    alSourcef(voice, AL_GAIN, std::max(0.0f, p.gain));
    alSourcef(voice, AL_PITCH, std::max(MIN_PITCH, p.pitch));
    alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (p.spatial)
        ToAl(p.position, position);
    // A sound that is not spatial sits at the origin relative to the listener, so it moves along
    // with the camera and loses nothing to distance.
    alSourcei(voice, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(voice, AL_POSITION, position);
    alSourcef(voice, AL_REFERENCE_DISTANCE, std::max(0.0f, p.minDistance));
    // Keeps the maximum from falling below the minimum: 10 and 5 give 10.
    alSourcef(voice, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
}

unsigned AudioSystem::BufferFor(const AudioClip& clip)
{
    if (auto it = m_buffers.find(clip.Id()); it != m_buffers.end())
        return it->second;
    const auto& data = clip.Data();
    // Declared outside the block that fills it, because samples may point into it until
    // alBufferData has copied the data.
    std::vector<int16_t> stereo;
    const int16_t* samples = data.data();
    size_t count = data.size();
    ALenum format = clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if (clip.Channels() > 2)
    {
        // The device takes mono or stereo; keep the front pair of a surround clip.
        auto frames = static_cast<size_t>(clip.Samples());
        stereo.resize(frames * 2);
        for (size_t f = 0; f < frames; ++f)
        {
            // Channels are interleaved: with 6 of them, frame 2 reads samples 12 and 13 into
            // stereo slots 4 and 5.
            stereo[f * 2] = data[f * static_cast<size_t>(clip.Channels())];
            stereo[f * 2 + 1] = data[f * static_cast<size_t>(clip.Channels()) + 1];
        }
        samples = stereo.data();
        count = stereo.size();
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, samples, static_cast<ALsizei>(count * sizeof(int16_t)), clip.Frequency());
    if (alGetError() != AL_NO_ERROR)
        Log::Error("Audio: the device refused the samples of clip \"" + clip.Name() + "\"");
    m_buffers[clip.Id()] = buffer;
    return buffer;
}

// A voice may still hold the buffer, so it is only queued here and ReapVoices deletes it once
// OpenAL allows. A clip that was never started has no entry and needs nothing.
void AudioSystem::ReleaseClip(uint64_t clipId)
{
    auto it = m_buffers.find(clipId);
    if (it == m_buffers.end())
        return;
    m_buffersToDelete.push_back(it->second);
    m_buffers.erase(it);
}

void AudioSystem::TrackMixer(AudioMixer& mixer)
{
    // A second entry would make EndOfFrame update the mixer twice. EndOfFrame drops the entry when
    // the transition ends, so a later transition has to be tracked again.
    for (auto& m : m_mixers)
        if (m.Get() == &mixer)
            return;
    m_mixers.emplace_back(&mixer);
}

void AudioSystem::AddSource(AudioSource& source)
{
    m_sources.push_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
}

void AudioSystem::AddTemporary(AudioSource& source)
{
    m_temporaries.emplace_back(&source);
}

void AudioSystem::EndOfFrame()
{
    // 1. Mixer transitions reach the current time, so sources read this frame's group gains.
    for (auto& m : m_mixers)
        if (AudioMixer* mixer = m.Get())
            mixer->UpdateTransition();
    // Runs after the updates, so a mixer whose transition ends this frame has had its last one.
    std::erase_if(m_mixers, [](const Weak<AudioMixer>& m) { return !m || !m->InTransition(); });
    // 2. Sources advance their clocks and push volume, pitch and position to the device.
    std::vector<AudioSource*> sources = m_sources;
    for (AudioSource* source : sources)
        source->Refresh();
    // 3. Temporary one-shot sources go once they have finished.
    for (auto& t : m_temporaries)
        if (AudioSource* source = t.Get(); source && !source->IsPlaying() && !source->GetNode().IsMarkedForDestroy())
            Destroy(&source->GetNode());
    std::erase_if(m_temporaries, [](const Weak<AudioSource>& t) { return !t || t->GetNode().IsMarkedForDestroy(); });
    // 4. The device follows the main camera; finished tails and released buffers are freed.
    UpdateListener();
    ReapVoices();
}

void AudioSystem::UpdateListener()
{
    if (!m_device)
        return;
    Camera* camera = Camera::Main();
    // Without a camera the listener sits at the origin looking along scene +z, which ToAl turns
    // into OpenAL's -z.
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    if (camera)
    {
        position = camera->GetNode().Position();
        forward = camera->GetNode().Forward();
        up = camera->GetNode().Up();
    }
    ALfloat p[3];
    ToAl(position, p);
    ALfloat orientation[6];
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::ReapVoices()
{
    if (!m_device)
        return;
    // Voices go first: deleting one releases its buffer, which the pass below can then free in the
    // same frame. DestroyVoice with false changes m_voices, not the list being walked here.
    std::erase_if(m_ringing, [this](unsigned voice) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return false;
        DestroyVoice(voice, false);
        return true;
    });
    std::erase_if(m_buffersToDelete, [](unsigned buffer) {
        alGetError();
        ALuint id = buffer;
        alDeleteBuffers(1, &id);
        // A buffer still queued on a ringing voice is refused; try again next frame.
        return alGetError() == AL_NO_ERROR;
    });
}

void AudioSystem::ApplicationPause(bool paused)
{
    if (paused == m_applicationPaused)
        return;
    // Sources keep their clocks still while the application is away.
    for (AudioSource* source : m_sources)
        source->Refresh();
    // Set after the refreshes, which must still see the old flag. Going away, they charge the time
    // up to now. Coming back, PendingSeconds still returns 0, so after 30 seconds without a frame
    // the clocks jump 30 seconds and no voice moves.
    m_applicationPaused = paused;
    if (!m_device)
        return;
    if (paused && m_device->pause)
        m_device->pause(m_device->device);
    else if (!paused && m_device->resume)
        m_device->resume(m_device->device);
}
} // namespace platform
