/*
 * Builds a mixer's groups and snapshots from loaded settings and moves group volumes between
 * snapshots. CheckLoaded runs Build, which validates the settings, links groups to their parents
 * and applies the first snapshot at once. A timed transition records the starting volumes and the
 * time, and UpdateTransition must then be called repeatedly to move the volumes along. Groups and
 * snapshots share one index order, so a snapshot's volumes line up with the groups built beside
 * it. The field readers at the end find a group or snapshot by name inside a mixer asset.
 */
#include "AudioMixer.h"

#include "AudioSystem.h"

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <set>

namespace platform
{
PLATFORM_ASSET(AudioMixer, FIELD(m_groups), FIELD(m_snapshots));

// Joins names from the root down, such as "Master/Music". The recursion ends because Build accepts
// as parent only a group listed earlier, which rules out cycles.
std::string AudioMixerGroup::Path() const
{
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

// Multiplies the volumes up the parent chain: 0.5 under a parent at 0.5 gives 0.25.
float AudioMixerGroup::EffectiveGain() const
{
    float gain = m_volume;
    for (const AudioMixerGroup* g = m_parent.get(); g; g = g->m_parent.get())
        gain *= g->m_volume;
    return gain;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const
{
    // The snapshot refers to its mixer weakly, so once the mixer is gone this does nothing.
    if (AudioMixer* mixer = m_mixer.Get())
        mixer->TransitionTo(*this, seconds);
}

bool AudioMixer::Build(std::string& error)
{
    m_builtGroups.clear();
    m_builtSnapshots.clear();
    // The target is a raw pointer to a snapshot that the clearing above may have freed, so it must
    // be reset with it.
    m_target = nullptr;
    m_transitionSeconds = 0.0;
    for (size_t i = 0; i < m_groups.size(); ++i)
    {
        const auto& settings = m_groups[i];
        std::string where = "m_groups[" + std::to_string(i) + "]";
        if (settings.name.empty())
        {
            error = where + ": a group needs a name";
            return false;
        }
        if (FindGroup(settings.name))
        {
            error = where + ": a second group named \"" + settings.name + "\"";
            return false;
        }
        auto group = std::make_shared<AudioMixerGroup>();
        group->m_name = settings.name;
        // Groups are appended in settings order, so this index is also the position in
        // m_builtGroups and in every snapshot's volumes.
        group->m_index = static_cast<int>(i);
        group->m_mixer = Weak<AudioMixer>(this);
        if (!settings.parent.empty())
        {
            // Only groups already built can be found, so a parent must come before its children in
            // the list.
            group->m_parent = FindGroup(settings.parent);
            if (!group->m_parent)
            {
                error = where + ": parent \"" + settings.parent + "\" is not a group listed before it";
                return false;
            }
        }
        m_builtGroups.push_back(std::move(group));
    }
    for (size_t i = 0; i < m_snapshots.size(); ++i)
    {
        const auto& settings = m_snapshots[i];
        std::string where = "m_snapshots[" + std::to_string(i) + "]";
        if (settings.name.empty())
        {
            error = where + ": a snapshot needs a name";
            return false;
        }
        if (FindSnapshot(settings.name))
        {
            error = where + ": a second snapshot named \"" + settings.name + "\"";
            return false;
        }
        auto snapshot = std::make_shared<AudioMixerSnapshot>();
        snapshot->m_name = settings.name;
        snapshot->m_mixer = Weak<AudioMixer>(this);
        // Groups the snapshot does not mention get volume 1. All groups must exist by now, since
        // their count fixes the size.
        snapshot->m_volumes.assign(m_builtGroups.size(), 1.0f);
        for (const auto& v : settings.volumes)
        {
            auto group = FindGroup(v.group);
            if (!group)
            {
                error = where + " (\"" + settings.name + "\"): no group named \"" + v.group + "\"";
                return false;
            }
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(v.volume >= 0.0f && v.volume <= 16.0f))
            {
                error = where + " (\"" + settings.name + "\"): volume of \"" + v.group + "\" must be between 0 and 16";
                return false;
            }
            snapshot->m_volumes[static_cast<size_t>(group->m_index)] = v.volume;
        }
        m_builtSnapshots.push_back(std::move(snapshot));
    }
    // Applied with zero seconds, so the volumes are set before anything reads them and no
    // transition starts.
    if (!m_builtSnapshots.empty())
        TransitionTo(*m_builtSnapshots.front(), 0.0f);
    return true;
}

bool AudioMixer::CheckLoaded(LoadContext& ctx)
{
    std::string error;
    if (!Build(error))
        return ctx.Fail(error);
    return true;
}

// Matches any part of the path, so "Music" also finds the children of a group with that name. An
// empty string returns all groups, in listing order.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : m_builtGroups)
        if (subPath.empty() || g->Path().find(subPath) != std::string::npos)
            out.push_back(g);
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const
{
    for (const auto& g : m_builtGroups)
        if (g->m_name == name)
            return g;
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const
{
    for (const auto& s : m_builtSnapshots)
        if (s->m_name == name)
            return s;
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds)
{
    // Another mixer's snapshot has volumes in that mixer's group order, so it is ignored.
    if (snapshot.m_mixer.Get() != this)
        return;
    m_target = &snapshot;
    if (seconds <= 0.0f)
    {
        m_transitionSeconds = 0.0;
        for (auto& g : m_builtGroups)
            g->m_volume = snapshot.m_volumes[static_cast<size_t>(g->m_index)];
        return;
    }
    // Starts from the current volumes and not from the previous target, so interrupting a running
    // transition causes no jump.
    m_fromVolumes.clear();
    for (const auto& g : m_builtGroups)
        m_fromVolumes.push_back(g->m_volume);
    m_transitionStart = Time::unscaledTimeAsDouble;
    m_transitionSeconds = seconds;
    if (Engine::TryInstance())
        AudioSystem::Get().TrackMixer(*this);
}

void AudioMixer::UpdateTransition()
{
    // Zero seconds marks that no transition is running, and this test also protects the division
    // below.
    if (m_transitionSeconds <= 0.0 || !m_target)
        return;
    double elapsed = Time::unscaledTimeAsDouble - m_transitionStart;
    // A clock that went backwards (a new engine) ends the transition.
    double fraction = elapsed < 0.0 ? 1.0 : std::min(1.0, elapsed / m_transitionSeconds);
    for (auto& g : m_builtGroups)
    {
        auto i = static_cast<size_t>(g->m_index);
        // Moves linearly from start to target: from 1.0 to 0.25 over 2 seconds, the volume after
        // 0.5 seconds is 0.8125.
        g->m_volume = static_cast<float>(m_fromVolumes[i] + (m_target->m_volumes[i] - m_fromVolumes[i]) * fraction);
    }
    if (fraction >= 1.0)
        m_transitionSeconds = 0.0;
}

namespace
{
// Shared reader for groups and snapshots: null clears the field, otherwise the asset must load, be
// an AudioMixer and contain the given name. `key` is the JSON member that holds the name, and
// `kind` is the word used in the error.
template <class T>
bool ReadMixerPart(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx, const char* key, const char* kind)
{
    if (j.is_null())
    {
        out.reset();
        return true;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || !j.contains(key) || !j[key].is_string())
        return ctx.Fail(std::string("expected {\"asset\": \"mixer path\", \"") + key + "\": \"name\"}");
    std::string path = j["asset"].get<std::string>();
    auto asset = detail::LoadAssetForField(path, ctx);
    if (!asset)
        return false;
    auto mixer = std::dynamic_pointer_cast<AudioMixer>(asset);
    if (!mixer)
        return ctx.Fail("asset \"" + path + "\" is not an AudioMixer");
    std::string name = j[key].get<std::string>();
    // Chosen at compile time, because the two lookups return different pointer types and only one
    // of them can be assigned to `out`.
    if constexpr (std::is_same_v<T, AudioMixerGroup>)
        out = mixer->FindGroup(name);
    else
        out = mixer->FindSnapshot(name);
    if (!out)
        return ctx.Fail("mixer \"" + path + "\" has no " + kind + " named \"" + name + "\"");
    return true;
}
} // namespace

bool FieldCodec<std::shared_ptr<AudioMixerGroup>>::Read(const Json& j, std::shared_ptr<AudioMixerGroup>& out,
                                                        LoadContext& ctx)
{
    return ReadMixerPart(j, out, ctx, "group", "group");
}

bool FieldCodec<std::shared_ptr<AudioMixerSnapshot>>::Read(const Json& j, std::shared_ptr<AudioMixerSnapshot>& out,
                                                           LoadContext& ctx)
{
    return ReadMixerPart(j, out, ctx, "snapshot", "snapshot");
}
} // namespace platform
