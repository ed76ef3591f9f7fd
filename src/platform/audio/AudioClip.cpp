/*
 * Loads WAV files into shared in-memory clips and reads clip references from data files. Load
 * resolves a name inside the sounds folder, returns the live clip for that path if there is one,
 * and otherwise reads the file and remembers the clip weakly. Each clip takes a new id, which its
 * destructor hands to the audio system for release.
 */
#include "AudioClip.h"

#include "AudioSystem.h"
#include "WavFile.h"

#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"

#include <filesystem>
#include <map>

namespace platform
{
namespace
{
uint64_t s_nextClipId = 1;

// Weak, so a clip nobody plays any more is freed; keyed by absolute path.
std::map<std::string, std::weak_ptr<AudioClip>>& Cache()
{
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}
} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : m_name(std::move(name)), m_data(std::move(samples)), m_channels(channels), m_frequency(frequency),
      m_id(s_nextClipId++)
{
}

AudioClip::~AudioClip()
{
    // A clip can outlive the engine or its audio module, so both are looked up and tested here.
    if (Engine* engine = Engine::TryInstance())
        if (auto* audio = engine->GetModule<AudioSystem>())
            audio->ReleaseClip(m_id);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, std::string* error)
{
    std::string file = name;
    if (std::filesystem::path(file).extension().empty())
        file += ".wav";
    std::string absolute;
    std::string why;
    if (name.empty() || !Resources::ResolvePath("sounds/" + file, absolute, &why))
    {
        if (error)
            *error = "no sound \"" + name + "\"" + (why.empty() ? std::string() : ": " + why);
        return nullptr;
    }
    // Checked before the disk is touched. "Beep" and "Beep.wav" resolve to one path and so share
    // one clip.
    auto& cache = Cache();
    if (auto it = cache.find(absolute); it != cache.end())
        if (auto clip = it->second.lock())
            return clip;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(absolute, ec))
    {
        if (error)
            *error = "no sound \"" + name + "\" (looked for sounds/" + file + ")";
        return nullptr;
    }
    WavData wav;
    if (!WavFile::Read(absolute, wav, why))
    {
        if (error)
            *error = "sound \"" + name + "\" cannot be read: " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(file).stem().string(), std::move(wav.samples),
                                            wav.channels, wav.frequency);
    cache[absolute] = clip;
    return clip;
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx)
{
    if (j.is_null())
    {
        out.reset();
        return true;
    }
    if (!j.is_string())
        return ctx.Fail(std::string("expected the name of a file in sounds/, found ") + JsonTypeName(j));
    std::string error;
    // Passing the error pointer lets the load context report why the clip is missing.
    out = AudioClip::Load(j.get<std::string>(), &error);
    if (!out)
        return ctx.Fail(error);
    return true;
}
} // namespace platform
