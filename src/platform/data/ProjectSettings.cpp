#include "ProjectSettings.h"

#include "LayerMask.h"

#include "platform/time/Time.h"

#include <algorithm>

#include <fstream>

namespace platform
{
namespace
{
ProjectSettings MakeDefaults()
{
    ProjectSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[4] = "Water";
    s.layers[5] = "UI";
    s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    s.collisionMasks.fill(0xFFFFFFFFu);
    return s;
}

ProjectSettings& Current()
{
    static ProjectSettings settings = MakeDefaults();
    return settings;
}
} // namespace

const ProjectSettings& ProjectSettings::Get()
{
    return Current();
}
void ProjectSettings::ResetToDefaults()
{
    Current() = MakeDefaults();
}

bool ProjectSettings::HasTag(const std::string& tag) const
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::LayersCollide(int a, int b) const
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (collisionMasks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void ProjectSettings::ApplyTime() const
{
    Time::fixedDeltaTime = fixedDeltaTime;
    Time::maximumStepsPerFrame = maximumStepsPerFrame;
}

bool ProjectSettings::Load(const std::string& file, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = file + ": cannot be opened";
        return false;
    }
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object())
    {
        error = file + ": not a JSON object";
        return false;
    }
    ProjectSettings s = MakeDefaults();
    try
    {
        if (j.contains("layers"))
        {
            const Json& layers = j["layers"];
            if (!layers.is_object())
                throw std::runtime_error("field 'layers': expected an object of index to name");
            for (auto it = layers.begin(); it != layers.end(); ++it)
            {
                int index = std::stoi(it.key());
                if (index < 0 || index >= 32)
                    throw std::runtime_error("field 'layers': index " + it.key() + " is outside 0..31");
                s.layers[static_cast<size_t>(index)] = it.value().get<std::string>();
            }
        }
        if (j.contains("tags"))
            for (const auto& t : j["tags"])
                if (!s.HasTag(t.get<std::string>()))
                    s.tags.push_back(t.get<std::string>());
        if (j.contains("scenes"))
            s.scenes = j["scenes"].get<std::vector<std::string>>();
        if (j.contains("time"))
        {
            const Json& t = j["time"];
            s.fixedDeltaTime = t.value("fixedDeltaTime", s.fixedDeltaTime);
            s.maximumStepsPerFrame = t.value("maximumStepsPerFrame", s.maximumStepsPerFrame);
            if (s.fixedDeltaTime <= 0.0f)
                throw std::runtime_error("field 'time.fixedDeltaTime': must be above zero");
        }
        if (j.contains("physics"))
        {
            const Json& p = j["physics"];
            if (p.contains("gravity"))
            {
                auto g = p["gravity"].get<std::vector<float>>();
                if (g.size() < 2)
                    throw std::runtime_error("field 'physics.gravity': expected [x, y]");
                s.gravity = {g[0], g[1]};
            }
            // Pairs of layer names that pass through each other.
            if (p.contains("ignoreCollisions"))
            {
                for (const auto& pair : p["ignoreCollisions"])
                {
                    auto names = pair.get<std::vector<std::string>>();
                    if (names.size() != 2)
                        throw std::runtime_error("field 'physics.ignoreCollisions': expected pairs of layer names");
                    int a = -1, b = -1;
                    for (size_t i = 0; i < 32; ++i)
                    {
                        if (s.layers[i] == names[0])
                            a = static_cast<int>(i);
                        if (s.layers[i] == names[1])
                            b = static_cast<int>(i);
                    }
                    if (a < 0 || b < 0)
                        throw std::runtime_error("field 'physics.ignoreCollisions': unknown layer in " + pair.dump());
                    s.collisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
                    s.collisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
                }
            }
        }
    }
    catch (const std::exception& e)
    {
        error = file + ": " + e.what();
        return false;
    }
    s.raw = std::move(j);
    Current() = std::move(s);
    return true;
}

int LayerMask::NameToLayer(const std::string& name)
{
    const auto& layers = ProjectSettings::Get().layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (!name.empty() && layers[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= 32)
        return {};
    return ProjectSettings::Get().layers[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names)
{
    int mask = 0;
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1 << layer;
    return mask;
}
} // namespace platform
