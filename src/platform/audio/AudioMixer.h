#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
class AudioMixer;

// One bus of a mixer. Its gain is its own volume times its parent's gain.
class AudioMixerGroup
{
  public:
    const std::string& Name() const
    {
        return m_name;
    }
    std::string Path() const; // "Master/Music"
    int Index() const
    {
        return m_index;
    }
    const std::shared_ptr<AudioMixerGroup>& Parent() const
    {
        return m_parent;
    }
    float Volume() const
    {
        return m_volume;
    }
    float EffectiveGain() const;
    // The mixer that owns the group, nullptr once it is gone.
    AudioMixer* Mixer() const
    {
        return m_mixer.Get();
    }

  private:
    friend class AudioMixer;
    std::string m_name;
    int m_index = 0;
    std::shared_ptr<AudioMixerGroup> m_parent;
    float m_volume = 1.0f;
    Weak<AudioMixer> m_mixer;
};

// A named set of volumes, one per group, that the mixer moves to as a whole.
class AudioMixerSnapshot
{
  public:
    const std::string& Name() const
    {
        return m_name;
    }
    float VolumeOf(int groupIndex) const
    {
        return m_volumes[static_cast<size_t>(groupIndex)];
    }
    AudioMixer* Mixer() const
    {
        return m_mixer.Get();
    }
    // Moves the owning mixer to this snapshot over seconds of unscaled time (at once when 0 or less).
    void TransitionTo(float seconds) const;

  private:
    friend class AudioMixer;
    std::string m_name;
    std::vector<float> m_volumes;
    Weak<AudioMixer> m_mixer;
};

// Data-file form of a group: its name and the name of the group it feeds (none for the top group).
struct AudioMixerGroupSettings
{
    std::string name;
    std::string parent;
};
PLATFORM_RECORD(AudioMixerGroupSettings, FIELD(name), FIELD(parent))

struct AudioMixerGroupVolume
{
    std::string group;
    float volume = 1.0f;
};
PLATFORM_RECORD(AudioMixerGroupVolume, FIELD(group), FIELD(volume))

// Data-file form of a snapshot; groups it does not list are at volume 1.
struct AudioMixerSnapshotSettings
{
    std::string name;
    std::vector<AudioMixerGroupVolume> volumes;
};
PLATFORM_RECORD(AudioMixerSnapshotSettings, FIELD(name), FIELD(volumes))

// A designer mixer: groups in a tree (parents listed before their children) and snapshots of their volumes.
// Volumes are linear gains (0 silent, 1 unchanged). It starts at its first snapshot.
class AudioMixer final : public Asset
{
  public:
    std::vector<AudioMixerGroupSettings> m_groups;
    std::vector<AudioMixerSnapshotSettings> m_snapshots;

    // Builds the groups and snapshots from the settings; false and error when they contradict each other.
    bool Build(std::string& error);
    bool CheckLoaded(LoadContext& ctx) override;

    // All groups, in listed order.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const
    {
        return m_builtGroups;
    }
    // Groups whose path contains subPath, in listed order; every group for "".
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& Snapshots() const
    {
        return m_builtSnapshots;
    }

    // Moves every group's volume to the snapshot's together: at once, or linearly over seconds of unscaled time.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the last transition (reached or under way); nullptr before any.
    const AudioMixerSnapshot* TargetSnapshot() const
    {
        return m_target;
    }
    bool InTransition() const
    {
        return m_transitionSeconds > 0.0;
    }
    // Advances a running transition to the current unscaled time; the audio service calls it each frame.
    void UpdateTransition();

  private:
    std::vector<std::shared_ptr<AudioMixerGroup>> m_builtGroups;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> m_builtSnapshots;
    const AudioMixerSnapshot* m_target = nullptr;
    std::vector<float> m_fromVolumes;
    double m_transitionStart = 0.0;
    double m_transitionSeconds = 0.0;
};

// {"asset": "Audio/MainMixer", "group": "SFX"}
template <> struct FieldCodec<std::shared_ptr<AudioMixerGroup>>
{
    static bool Read(const Json& j, std::shared_ptr<AudioMixerGroup>& out, LoadContext& ctx);
};

// {"asset": "Audio/MainMixer", "snapshot": "All"}
template <> struct FieldCodec<std::shared_ptr<AudioMixerSnapshot>>
{
    static bool Read(const Json& j, std::shared_ptr<AudioMixerSnapshot>& out, LoadContext& ctx);
};
} // namespace platform
