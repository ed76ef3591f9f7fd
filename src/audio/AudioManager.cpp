/*
 * Builds one channel node per mixer group and one node of effect voices, then routes sound
 * requests to them. Initialise sets this up: it drops earlier nodes, keeps the provider, builds
 * the channels and applies the stored switches. The nodes are held weakly, so a lookup can come
 * back null even for a valid number. A play request without its target falls back to one play at
 * the origin, while channel settings log an error. m_channels and m_volumeFades share one index
 * and must keep the same length.
 */
#include "AudioManager.h"

#include "AudioChannel.h"
#include "AudioSoundList.h"
#include "EffectVoices.h"

#include "core/RoutineHost.h"
#include "core/Tovaro.h"
#include "core/save/BucketAudio.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace VXAudio
{
using VXCore::SaveData::BucketAudio;

AudioManager::~AudioManager()
{
    DestroyChannels();
}

void AudioManager::DestroyChannels()
{
    // The manager may outlive the engine. Without one, or while it is quitting, no node is touched
    // and only the handles below are dropped.
    if (platform::Engine::TryInstance() && !platform::Engine::IsQuitting())
    {
        for (std::size_t i = 0; i < m_channels.size(); ++i)
        {
            // Stopped before the node goes, because the fade runs on the routine host and would
            // not end with the channel's node.
            StopVolumeFade(static_cast<std::int32_t>(i));
            if (AudioChannel* channel = m_channels[i].Get())
            {
                // The nodes are marked to survive scene loads, so nothing but this call removes
                // them when the manager is set up again.
                platform::Destroy(&channel->GetNode());
            }
        }
        if (EffectVoices* effects = m_effects.Get())
        {
            platform::Destroy(&effects->GetNode());
        }
    }
    m_channels.clear();
    m_effects = nullptr;
    m_volumeFades.clear();
}

void AudioManager::Initialise(IDelegate* del)
{
    // Comes first so that a second call, also one with null, starts without the old channels and
    // fades.
    DestroyChannels();
    m_delegate = del;
    // An anchor left from an earlier provider would make Delegate() return null for the new one
    // once the earlier one was destroyed.
    m_delegateAnchor.reset();
    if (!del)
    {
        return;
    }
    if (auto* object = dynamic_cast<platform::Object*>(del))
    {
        m_delegateAnchor = object->Anchor();
    }
    BuildChannels();
    // Both switches are on when nothing has been stored yet. They are read before ApplySwitches,
    // which picks the snapshot from them.
    m_musicEnabled = VXCore::Tovaro::GetBool(BucketAudio::MUSIC_ENABLED, true);
    m_sfxEnabled = VXCore::Tovaro::GetBool(BucketAudio::SFX_ENABLED, true);
    ApplySwitches();
}

AudioManager::IDelegate* AudioManager::Delegate() const
{
    // The anchor is a shared cell holding the object's address, which becomes null when the object
    // is destroyed. A provider that is no scene object has no anchor and must outlive its use
    // here.
    if (m_delegateAnchor && !*m_delegateAnchor)
    {
        return nullptr;
    }
    return m_delegate;
}

void AudioManager::BuildChannels()
{
    std::shared_ptr<platform::AudioMixer> mixer = m_delegate->GetAudioMixer();
    if (!mixer)
    {
        platform::Log::Error("AudioManager: the audio interface names no mixer; there are no channels");
        return;
    }
    const auto groups = mixer->FindMatchingGroups("");
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        // The index goes into the name: a group "Music" at index 1 gives "Music Channel (1)".
        platform::Node* node = platform::Node::Create(groups[i]->Name() + " Channel (" + std::to_string(i) + ")");
        auto& channel = node->AddComponent<AudioChannel>();
        platform::DontDestroyOnLoad(node);
        channel.Init(groups[i]);
        m_channels.emplace_back(&channel);
    }
    // Gives each channel its own empty fade slot, which StopVolumeFade indexes without a range
    // check.
    m_volumeFades.resize(m_channels.size());
    // With three groups, index 2 exists and the voices are made. With two, m_effects stays null,
    // so PlayEffect falls back to the origin and StartEffectLoop returns 0.
    if (CHANNEL_SFX < static_cast<std::int32_t>(groups.size()))
    {
        platform::Node* node = platform::Node::Create(groups[CHANNEL_SFX]->Name() + " Voices");
        auto& effects = node->AddComponent<EffectVoices>();
        platform::DontDestroyOnLoad(node);
        effects.Init(groups[CHANNEL_SFX]);
        m_effects = &effects;
    }
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    m_musicEnabled = enabled;
    ApplySwitches();
    StoreSwitches();
}

void AudioManager::SetSFXEnabled(bool enabled)
{
    m_sfxEnabled = enabled;
    ApplySwitches();
    StoreSwitches();
}

std::shared_ptr<AudioSoundList> AudioManager::GetAudioSoundList() const
{
    IDelegate* del = Delegate();
    return del ? del->GetAudioSoundList() : nullptr;
}

void AudioManager::ApplySwitches()
{
    // Before Initialise, or once the provider is gone, the switches still change and are stored,
    // but no snapshot is applied.
    IDelegate* del = Delegate();
    if (!del)
    {
        return;
    }
    std::shared_ptr<platform::AudioMixerSnapshot> snapshot;
    if (m_musicEnabled && m_sfxEnabled)
    {
        snapshot = del->GetAllSnapshot();
    }
    else if (m_musicEnabled)
    {
        // Reached only with effects off, since the case of both switches on is taken above.
        snapshot = del->GetMusicSnapshot();
    }
    else if (m_sfxEnabled)
    {
        snapshot = del->GetSFXSnapshot();
    }
    else
    {
        snapshot = del->GetNoneSnapshot();
    }
    if (snapshot)
    {
        // Only the mixer changes here: sources keep playing while muted and are heard again when
        // their switch returns.
        snapshot->TransitionTo(0.0f);
    }
}

void AudioManager::StoreSwitches()
{
    VXCore::Tovaro::SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
    VXCore::Tovaro::SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
}

AudioChannel* AudioManager::GetChannel(std::int32_t channel) const
{
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. CHANNEL_ONESHOT takes this way out, and so its plays end up at the origin.
    if (channel < 0 || channel >= ChannelCount())
    {
        return nullptr;
    }
    return m_channels[static_cast<std::size_t>(channel)].Get();
}

AudioChannel* AudioManager::ExistingChannel(std::int32_t channel, const char* operation) const
{
    AudioChannel* found = GetChannel(channel);
    if (!found)
    {
        // SetLooping on channel 5 of three logs "AudioManager.SetLooping: no channel 5".
        platform::Log::Error(std::string("AudioManager.") + operation + ": no channel " + std::to_string(channel));
    }
    return found;
}

platform::AudioSource* AudioManager::GetAudioSourceForChannel(std::int32_t channel) const
{
    AudioChannel* found = GetChannel(channel);
    return found ? found->GetAudioSource() : nullptr;
}

void AudioManager::Play(const AudioClipReference& clipRef, std::int32_t channel, std::uint64_t delay, bool force,
                        bool looping, platform::Callback<> callback, float pitch)
{
    if (AudioChannel* found = GetChannel(channel))
    {
        found->Play(clipRef, delay, force, looping, std::move(callback), pitch);
        return;
    }
    // Only the clip is passed on: delay, looping and pitch have no effect here, and the callback
    // is not called.
    PlayClipAtPoint(clipRef, platform::Vector3(0.0f));
}

void AudioManager::PlayOneShot(const AudioClipReference& clip, std::int32_t channel, float volume, float pitch)
{
    if (AudioChannel* found = GetChannel(channel))
    {
        found->PlayOneShot(clip, volume, pitch);
        return;
    }
    PlayClipAtPoint(clip, platform::Vector3(0.0f));
}

void AudioManager::PlayEffect(const AudioClipReference& clip, float volume, float pitch)
{
    if (EffectVoices* effects = m_effects.Get())
    {
        effects->Play(clip, volume, pitch);
        return;
    }
    PlayClipAtPoint(clip, platform::Vector3(0.0f));
}

int AudioManager::StartEffectLoop(const AudioClipReference& clip, float volume)
{
    EffectVoices* effects = m_effects.Get();
    return effects ? effects->StartLoop(clip, volume) : 0;
}

void AudioManager::SetEffectLoopVolume(int loop, float volume)
{
    if (EffectVoices* effects = m_effects.Get())
    {
        effects->SetLoopVolume(loop, volume);
    }
}

void AudioManager::StopEffectLoop(int loop)
{
    if (EffectVoices* effects = m_effects.Get())
    {
        effects->StopLoop(loop);
    }
}

EffectVoices* AudioManager::GetEffectVoices() const
{
    return m_effects.Get();
}

void AudioManager::PlayClipAtPoint(const AudioClipReference& clip, const platform::Vector3& position)
{
    if (clip.audioClip)
    {
        platform::AudioSource::PlayClipAtPoint(clip.audioClip, position);
    }
}

void AudioManager::Stop(std::int32_t channel)
{
    if (AudioChannel* found = GetChannel(channel))
    {
        found->Stop();
    }
}

void AudioManager::SetLooping(std::int32_t channel, bool looping)
{
    if (AudioChannel* found = ExistingChannel(channel, "SetLooping"))
    {
        found->SetLooping(looping);
    }
}

void AudioManager::SetChannelVolumeInTime(std::int32_t channel, float volume, float time)
{
    AudioChannel* found = ExistingChannel(channel, "SetChannelVolumeInTime");
    platform::AudioSource* source = found ? found->GetAudioSource() : nullptr;
    if (!source)
    {
        return;
    }
    // Two fades on one channel would fight frame by frame, and the older one would win once the newer ended.
    StopVolumeFade(channel);
    // The host is asked for only when there is something to fade. A time of 0 or less and a
    // missing host both lead to the immediate change below.
    VXCore::RoutineHost* host = time > 0.0f ? VXCore::RoutineHost::Instance() : nullptr;
    if (!host)
    {
        source->m_volume = volume;
        return;
    }
    m_volumeFades[static_cast<std::size_t>(channel)] = host->StartRoutine(FadeVolume(source, volume, time));
}

void AudioManager::StopVolumeFade(std::int32_t channel)
{
    // The number must belong to an existing channel; both callers make sure of that first.
    platform::RoutineHandle& fade = m_volumeFades[static_cast<std::size_t>(channel)];
    if (!fade)
    {
        return;
    }
    // A handle outlives its routine harmlessly, so no host needs to exist (or be made) for this.
    if (platform::Engine* engine = platform::Engine::TryInstance())
    {
        engine->Routines().Stop(fade);
    }
    fade = {};
}

// Interpolates from the volume found at the start by the share of time elapsed. From 1 to 0 over 2
// seconds with frames of 0.5, it writes 0.75, 0.5, 0.25 and 0. The weak handle is tested again
// after each wait, because the source may be destroyed between frames.
platform::Routine AudioManager::FadeVolume(platform::Weak<platform::AudioSource> source, float volume, float time)
{
    if (!source)
    {
        co_return;
    }
    const float start = source->m_volume;
    float elapsed = 0.0f;
    while (elapsed < time)
    {
        elapsed += platform::Time::deltaTime;
        if (!source)
        {
            co_return;
        }
        // The last frame usually overshoots: 2.1 of 2 seconds gives 1.05, which Clamp01 cuts to 1.
        // The loop runs only for a time above 0, so the division is defined.
        source->m_volume = platform::math::Lerp(start, volume, platform::math::Clamp01(elapsed / time));
        co_await platform::NextFrame{};
    }
    if (source)
    {
        source->m_volume = volume;
    }
}

void AudioManager::PauseChannel(std::int32_t channel, float time)
{
    if (AudioChannel* found = ExistingChannel(channel, "PauseChannel"))
    {
        found->Pause(time);
    }
}

void AudioManager::UnpauseChannel(std::int32_t channel, float time)
{
    if (AudioChannel* found = ExistingChannel(channel, "UnpauseChannel"))
    {
        found->Unpause(time);
    }
}

void AudioManager::MuteForAds()
{
    IDelegate* del = Delegate();
    if (!del)
    {
        return;
    }
    // The switches themselves stay untouched, so ApplySwitches can find the right snapshot again
    // after the advertisement.
    if (auto none = del->GetNoneSnapshot())
    {
        none->TransitionTo(0.0f);
    }
}

void AudioManager::HandleAdShown(const std::string& /*placement*/)
{
    ApplySwitches();
}

void AudioManager::HandleAdFailedShow()
{
    // A failed advertisement must end the silence too, or the game would stay mute after
    // MuteForAds.
    ApplySwitches();
}
} // namespace VXAudio
