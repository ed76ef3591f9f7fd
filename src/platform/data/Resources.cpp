/*
 * Turns relative names of scenes, templates and assets into parsed JSON, built nodes and shared
 * assets. A single process-wide state holds the root folder, the two caches and the table of added
 * scenes. A request becomes a relative file name, passes the path check, is read and parsed once,
 * and then goes to NodeBuilder. SetRoot should run before lookups that need another folder than
 * the built-in default, because it empties the caches and the added scenes.
 */
#include "Resources.h"

#include "ComponentRegistry.h"
#include "JsonText.h"
#include "NodeBuilder.h"
#include "ProjectSettings.h"

#include "platform/app/Log.h"
#include "platform/scene/Engine.h"

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace platform
{
namespace
{
struct ResourceState
{
    std::string root = PINFLOW_ASSETS_DIR;
    // Keyed by the relative path exactly as the caller spelled it, so two spellings of one file
    // are parsed and held separately.
    std::map<std::string, Json> json;
    std::map<std::string, std::shared_ptr<Asset>> assets;
    std::map<std::string, std::string> addedScenes; // scene name -> its file outside the assets folder
};

ResourceState& State()
{
    // Built on the first call, so code that runs during static initialisation elsewhere can
    // already use it.
    static ResourceState state;
    return state;
}

bool IsAssetDocument(const Json& j)
{
    return j.is_object() && j.contains("assetType");
}
} // namespace

// A folder without project.json is valid and runs on the default settings. When the file exists
// but fails to load, the function returns false with the new root already in place and the old
// caches gone; nothing is rolled back.
bool Resources::SetRoot(const std::string& assetsDir, std::string* error)
{
    State().root = assetsDir;
    State().addedScenes.clear();
    // Cache keys are relative to the root, so entries kept from the previous folder would answer
    // for files of the new one.
    ClearCache();
    ProjectSettings::ResetToDefaults();
    std::string file = (fs::path(assetsDir) / "project.json").string();
    if (!fs::exists(file))
        return true;
    std::string why;
    if (!ProjectSettings::Load(file, why))
    {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

const std::string& Resources::Root()
{
    return State().root;
}

bool Resources::ResolvePath(const std::string& relative, std::string& absolute, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "resource path \"" + relative + "\" " + why;
        return false;
    };
    if (relative.empty())
        return fail("is empty");
    fs::path rel(relative);
    // The leading slash is tested separately because on Windows a path such as "/x" has no drive
    // and does not count as absolute.
    if (rel.is_absolute() || relative.front() == '/' || relative.front() == '\\')
        return fail("is absolute; only paths inside the assets folder are allowed");
    // Compares whole path components: "a..b.json" passes, while "scenes/../x.json" is refused even
    // though it would end up inside the root.
    for (const auto& part : rel)
        if (part == "..")
            return fail("leaves the assets folder");
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(State().root), ec);
    fs::path full = fs::weakly_canonical(fs::path(State().root) / rel, ec);
    if (ec)
        return fail("cannot be resolved");
    // Symbolic links may still point outside; compare the resolved paths.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // The root must be used up entirely as a prefix, component by component. With root
    // /game/assets, the path /game/assets2/x differs at the last root component and is refused,
    // where a plain string prefix test would accept it.
    if (rootEnd != root.end())
        return fail("resolves outside the assets folder");
    absolute = full.string();
    return true;
}

// On success, out points into the cache and the cache keeps ownership. Failures are not stored, so
// the next call reads the file again. On failure, out is left untouched.
bool Resources::LoadJson(const std::string& relative, const Json*& out, std::string* error)
{
    auto& cache = State().json;
    if (auto it = cache.find(relative); it != cache.end())
    {
        out = &it->second;
        return true;
    }
    std::string absolute;
    // A scene file added from outside is read where it is, and named so in errors.
    const bool added = std::any_of(State().addedScenes.begin(), State().addedScenes.end(),
                                   [&relative](const auto& entry) { return entry.second == relative; });
    // ResolvePath would refuse an absolute path or one with "..", so a file registered through
    // AddSceneFile skips it. The match is on the stored path, not on the scene name.
    if (added)
        absolute = relative;
    else if (!ResolvePath(relative, absolute, error))
        return false;
    std::ifstream in(absolute, std::ios::binary);
    if (!in)
    {
        if (error)
            *error = relative + ": file not found";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json j;
    std::string why;
    if (!ParseJsonText(text.str(), j, why))
    {
        if (error)
            *error = relative + ": " + why;
        return false;
    }
    // Map elements do not move when others are inserted, so this pointer stays good until
    // ClearCache or SetRoot empties the map.
    out = &cache.emplace(relative, std::move(j)).first->second;
    return true;
}

// A path that ResolvePath refuses simply counts as not existing; the reason is dropped.
static bool FileInsideRootExists(const std::string& relative)
{
    std::string absolute;
    return Resources::ResolvePath(relative, absolute) && fs::is_regular_file(absolute);
}

std::string Resources::TemplateFile(const std::string& resourcePath)
{
    return "Resources/" + resourcePath + ".json";
}
std::string Resources::SceneFile(const std::string& sceneName)
{
    // Added scenes come first, and their path is returned as it was given, which lets LoadJson
    // recognise it.
    if (auto it = State().addedScenes.find(sceneName); it != State().addedScenes.end())
        return it->second;
    return "scenes/" + sceneName + ".json";
}

bool Resources::AddSceneFile(const std::string& path, std::string& sceneName, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = path + ": " + why;
        return false;
    };
    const fs::path file(path);
    if (file.extension() != ".json")
        return fail("a scene file ends in .json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fail("no such file");
    // Only the last extension is removed: "levels/cave.v2.json" gives "cave.v2". The name is
    // written before the clash checks, so it is set even when one of them fails.
    sceneName = file.stem().string();
    // The path is spelled out here because SceneFile would return the outside file once this name
    // has been added.
    if (FileInsideRootExists("scenes/" + sceneName + ".json"))
        return fail("the assets folder has a scene named \"" + sceneName + "\" already");
    // An existing entry is left as it is. Adding the same path again therefore succeeds, while
    // another spelling of that path counts as a clash.
    auto [it, inserted] = State().addedScenes.emplace(sceneName, path);
    if (!inserted && it->second != path)
        return fail("another added file is named \"" + sceneName + "\" too (" + it->second + ")");
    return true;
}

bool Resources::IsAddedScene(const std::string& sceneName)
{
    return State().addedScenes.count(sceneName) != 0;
}

bool Resources::TemplateExists(const std::string& resourcePath)
{
    // A template read already exists; asking the file system again for every instance built would cost more than
    // building it (a rock template names itself).
    const std::string file = TemplateFile(resourcePath);
    return State().json.count(file) != 0 || FileInsideRootExists(file);
}
bool Resources::SceneExists(const std::string& sceneName)
{
    // Added scenes are answered from the table alone, without looking at the disk again, since
    // their path may lie outside what FileInsideRootExists accepts.
    return IsAddedScene(sceneName) || FileInsideRootExists(SceneFile(sceneName));
}

// Builds the whole tree first, so a failure attaches nothing and is both logged and reported. The
// parent or the scene takes ownership, and the returned pointer only refers to the node. Without a
// parent there must be an active scene, and worldPositionStays has no effect.
Node* Resources::Instantiate(const std::string& resourcePath, Node* parent, bool worldPositionStays, std::string* error)
{
    std::vector<std::string> errors;
    std::unique_ptr<Node> tree = NodeBuilder::BuildTemplate(resourcePath, errors);
    if (!tree)
    {
        std::string message = "Template \"" + resourcePath + "\" failed to load";
        for (const auto& e : errors)
            message += "\n  " + e;
        Log::Error(message);
        if (error)
            *error = message;
        return nullptr;
    }
    if (parent)
        return parent->AddChild(std::move(tree), worldPositionStays);
    return Engine::Instance().ActiveScene()->AddRoot(std::move(tree));
}

// Callers asking for the same path share one object until the cache is cleared, so a change made
// through one pointer is seen through the others. Failed loads are not remembered.
std::shared_ptr<Asset> Resources::LoadAsset(const std::string& resourcePath, std::string* error)
{
    auto& assets = State().assets;
    if (auto it = assets.find(resourcePath); it != assets.end())
        return it->second;
    std::string file = TemplateFile(resourcePath);
    const Json* j = nullptr;
    std::string why;
    if (!LoadJson(file, j, &why))
    {
        if (error)
            *error = why;
        return nullptr;
    }
    std::vector<std::string> errors;
    std::shared_ptr<Asset> asset = NodeBuilder::BuildAsset(file, *j, errors);
    if (!asset)
    {
        if (error)
        {
            *error = errors.empty() ? file + ": cannot be loaded" : errors.front();
            for (size_t i = 1; i < errors.size(); ++i)
                *error += "\n  " + errors[i];
        }
        return nullptr;
    }
    asset->m_assetPath = resourcePath;
    assets[resourcePath] = asset;
    return asset;
}

static std::vector<std::string> ListJson(const std::string& sub, bool wantAssets, bool filterKind)
{
    std::vector<std::string> out;
    fs::path base = fs::path(Resources::Root()) / sub;
    std::error_code ec;
    if (!fs::is_directory(base, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); ++it)
    {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        // Forward slashes and no extension give the form the loaders take:
        // Resources/Prefabs/Rock.json is listed as "Prefabs/Rock".
        std::string rel = fs::relative(it->path(), base).replace_extension("").generic_string();
        if (filterKind)
        {
            const Json* j = nullptr;
            // A file that cannot be parsed counts as not being an asset, so it shows up among the
            // templates instead of vanishing from both lists. Filtering also leaves each parsed
            // file in the JSON cache.
            bool isAsset = Resources::LoadJson(sub + "/" + rel + ".json", j) && IsAssetDocument(*j);
            if (isAsset != wantAssets)
                continue;
        }
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Resources::ListTemplates()
{
    return ListJson("Resources", false, true);
}
std::vector<std::string> Resources::ListAssets()
{
    return ListJson("Resources", true, true);
}
std::vector<std::string> Resources::ListScenes()
{
    std::vector<std::string> scenes = ListJson("scenes", false, false);
    for (const auto& entry : State().addedScenes)
        scenes.push_back(entry.first);
    // The added names were appended behind an already sorted list, so the order has to be
    // restored.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// Pointers handed out by LoadJson dangle after this, whereas assets live on while someone holds
// them. The added scenes stay registered; only SetRoot drops those.
void Resources::ClearCache()
{
    State().json.clear();
    State().assets.clear();
}

Node* TemplateRef::Instantiate(Node* parent, bool worldPositionStays) const
{
    if (path.empty())
        return nullptr;
    return Resources::Instantiate(path, parent, worldPositionStays);
}

// The messages are joined into one string, with the second and later ones on indented lines. On
// success, error keeps whatever it held before.
bool BuildSceneFromFile(const std::string& sceneName, std::vector<std::unique_ptr<Node>>& roots, std::string& error)
{
    std::vector<std::string> errors;
    if (NodeBuilder::BuildScene(sceneName, roots, errors))
        return true;
    error.clear();
    for (const auto& e : errors)
        error += (error.empty() ? "" : "\n  ") + e;
    return false;
}
} // namespace platform
