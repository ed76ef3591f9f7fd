/*
 * Holds the one current set of project settings and replaces it from a project file. Load reads
 * into a separate copy that starts from the defaults and swaps it in only if no section recorded
 * an error, so a bad file leaves the current settings as they were. Layers must be read before
 * physics, whose ignored pairs are given by layer name. The LayerMask lookups answer from the
 * current settings, so their results can change after a load. Loading does not touch Time;
 * ApplyTime is a separate step.
 */
#include "ProjectSettings.h"

#include "FieldCodec.h"
#include "JsonText.h"
#include "LayerMask.h"
#include "LoadContext.h"

#include "platform/time/Time.h"

#include <algorithm>

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
// The engine's stock layers only (a raycast's default mask skips "Ignore Raycast"); a game names its own layers in
// its project file, which keeps stock names it relies on.
ProjectSettings MakeDefaults()
{
    ProjectSettings s;
    s.layers[0] = "Default";
    s.layers[1] = "TransparentFX";
    s.layers[2] = "Ignore Raycast";
    s.layers[5] = "UI";
    s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    // All bits set: each layer collides with all 32 until the project file lists pairs to ignore.
    s.collisionMasks.fill(0xFFFFFFFFu);
    return s;
}

ProjectSettings& Current()
{
    static ProjectSettings settings = MakeDefaults();
    return settings;
}
} // namespace

// Refers to the live object that Load and ResetToDefaults assign over. The reference itself stays
// good, but pointers or iterators into its lists may not survive a load.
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

// Looks only at a's mask, which is enough because ReadPhysics clears both sides of a pair. An
// index outside 0 to 31 collides with nothing, and the test also keeps the shift in range.
bool ProjectSettings::LayersCollide(int a, int b) const
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (collisionMasks[static_cast<size_t>(a)] & (1u << b)) != 0;
}

// Copies the step settings into the global clock. Call it again after a load, or Time keeps the
// earlier values.
void ProjectSettings::ApplyTime() const
{
    Time::fixedDeltaTime = fixedDeltaTime;
    Time::maximumStepsPerFrame = maximumStepsPerFrame;
}

namespace
{
// Names the section being read in errors; false (with the error) when it is not an object.
bool Section(const Json& section, const char* name, LoadContext& ctx)
{
    ctx.field = name;
    if (section.is_object())
        return true;
    return ctx.Fail(std::string("expected an object, found ") + JsonTypeName(section));
}

// Entries replace names one index at a time: {"8": "Water"} names layer 8 and leaves the stock
// names in place.
void ReadLayers(const Json& layers, ProjectSettings& s, LoadContext& ctx)
{
    ctx.field = "layers";
    if (!layers.is_object())
    {
        ctx.Fail("expected an object of layer index to name, found " + std::string(JsonTypeName(layers)));
        return;
    }
    for (auto it = layers.begin(); it != layers.end(); ++it)
    {
        ctx.field = "layers." + it.key();
        int index = -1;
        const char* end = it.key().data() + it.key().size();
        auto [ptr, ec] = std::from_chars(it.key().data(), end, index);
        // Parsing must use up the whole key: "3a" yields 3 but stops before the end, and an empty
        // key or one with a leading space does not parse at all. "32" parses but is out of range.
        if (ec != std::errc() || ptr != end || index < 0 || index >= 32)
            ctx.Fail("a layer index is a whole number from 0 to 31");
        else if (!it.value().is_string())
            ctx.Fail("expected a layer name, found " + std::string(JsonTypeName(it.value())));
        else
            s.layers[static_cast<size_t>(index)] = it.value().get<std::string>();
    }
}

void ReadTime(const Json& time, ProjectSettings& s, LoadContext& ctx)
{
    if (!Section(time, "time", ctx))
        return;
    if (time.contains("fixedDeltaTime"))
    {
        ctx.field = "time.fixedDeltaTime";
        // The value goes straight into `s`, even one that fails the range test; the recorded error
        // makes Load throw `s` away. Written as a negated range so that NaN, which fails both
        // comparisons, is refused too.
        if (FieldCodec<float>::Read(time["fixedDeltaTime"], s.fixedDeltaTime, ctx) &&
            !(s.fixedDeltaTime > 0.0f && s.fixedDeltaTime <= 1.0f))
            ctx.Fail("must be above zero and at most one second");
    }
    if (time.contains("maximumStepsPerFrame"))
    {
        ctx.field = "time.maximumStepsPerFrame";
        // No step at all would freeze physics, routines waiting for a step and the fluid for good.
        if (FieldCodec<int>::Read(time["maximumStepsPerFrame"], s.maximumStepsPerFrame, ctx) &&
            s.maximumStepsPerFrame < 1)
            ctx.Fail("must be at least 1");
    }
}

void ReadPhysics(const Json& physics, ProjectSettings& s, LoadContext& ctx)
{
    if (!Section(physics, "physics", ctx))
        return;
    if (physics.contains("gravity"))
    {
        ctx.field = "physics.gravity";
        // Read as three numbers but kept as two; z starts at zero and is dropped.
        Vector3 gravity(s.gravity, 0.0f);
        if (FieldCodec<Vector3>::Read(physics["gravity"], gravity, ctx))
            s.gravity = {gravity.x, gravity.y};
    }
    if (!physics.contains("ignoreCollisions"))
        return;
    // Pairs of layer names that pass through each other.
    ctx.field = "physics.ignoreCollisions";
    std::vector<std::vector<std::string>> pairs;
    if (!FieldCodec<std::vector<std::vector<std::string>>>::Read(physics["ignoreCollisions"], pairs, ctx))
        return;
    for (size_t p = 0; p < pairs.size(); ++p)
    {
        ctx.field = "physics.ignoreCollisions[" + std::to_string(p) + "]";
        const auto& names = pairs[p];
        if (names.size() != 2)
        {
            ctx.Fail("expected a pair of layer names");
            continue;
        }
        // Searched in `s` and not through LayerMask::NameToLayer, which would answer from the
        // settings still in force and miss names this file has just defined. Unnamed layers are
        // passed over, so an empty name matches nothing.
        int a = -1, b = -1;
        for (size_t i = 0; i < 32; ++i)
        {
            if (!s.layers[i].empty() && s.layers[i] == names[0])
                a = static_cast<int>(i);
            if (!s.layers[i].empty() && s.layers[i] == names[1])
                b = static_cast<int>(i);
        }
        if (a < 0 || b < 0)
        {
            ctx.Fail("unknown layer \"" + (a < 0 ? names[0] : names[1]) + "\"");
            continue;
        }
        // Cleared on both sides to keep the masks symmetric: for layers 8 and 9, mask 8 loses bit
        // 9 and mask 9 loses bit 8. Naming one layer twice stops it colliding with itself.
        s.collisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
        s.collisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
    }
}
} // namespace

// On failure `error` holds the reason, or all section errors joined one per line, and the current
// settings stay untouched.
bool ProjectSettings::Load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = file + ": cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json j;
    std::string why;
    if (!ParseJsonText(text.str(), j, why))
    {
        error = file + ": " + why;
        return false;
    }
    if (!j.is_object())
    {
        error = file + ": not a JSON object";
        return false;
    }
    // Starts from the defaults and not from the current settings, so nothing from an earlier file
    // carries over.
    ProjectSettings s = MakeDefaults();
    std::vector<std::string> errors;
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    if (j.contains("layers"))
        ReadLayers(j["layers"], s, ctx);
    if (j.contains("tags"))
    {
        ctx.field = "tags";
        std::vector<std::string> tags;
        // Added to the stock tags, not in place of them. HasTag looks at the growing list, so
        // repeats within the file are dropped as well.
        if (FieldCodec<std::vector<std::string>>::Read(j["tags"], tags, ctx))
            for (const auto& t : tags)
                if (!s.HasTag(t))
                    s.tags.push_back(t);
    }
    if (j.contains("scenes"))
    {
        ctx.field = "scenes";
        FieldCodec<std::vector<std::string>>::Read(j["scenes"], s.scenes, ctx);
    }
    if (j.contains("time"))
        ReadTime(j["time"], s, ctx);
    if (j.contains("physics"))
        ReadPhysics(j["physics"], s, ctx);
    if (!errors.empty())
    {
        error.clear();
        for (const auto& e : errors)
            error += (error.empty() ? "" : "\n  ") + e;
        return false;
    }
    // Moved last, once the sections have been read out of it.
    s.raw = std::move(j);
    Current() = std::move(s);
    return true;
}

// The lowest index wins if a name occurs twice. Unnamed layers are stored as empty strings, so an
// empty name has to be refused or it would match the first of them.
int LayerMask::NameToLayer(const std::string& name)
{
    const auto& layers = ProjectSettings::Get().layers;
    for (size_t i = 0; i < layers.size(); ++i)
        if (!name.empty() && layers[i] == name)
            return static_cast<int>(i);
    return -1;
}

// An empty result means either an index out of range or a layer without a name.
std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= 32)
        return {};
    return ProjectSettings::Get().layers[static_cast<size_t>(layer)];
}

// Unknown names are skipped without an error, and an empty list gives 0. With the stock layers,
// "Default" and "UI" set bits 0 and 5, giving 33.
int LayerMask::GetMask(std::initializer_list<std::string> names)
{
    int mask = 0;
    for (const auto& n : names)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1 << layer;
    return mask;
}
} // namespace platform
