#pragma once

#include "Asset.h"
#include "Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{
class Node;

// Data files under the assets folder: scenes, templates ("Prefabs/..."), data assets ("Data/...").
// Paths are looked up only inside the assets folder.
class Resources
{
  public:
    // Sets the assets folder and loads its project.json; false and error when that file is broken.
    static bool SetRoot(const std::string& assetsDir, std::string* error = nullptr);
    static const std::string& Root();

    // Maps a relative path inside the assets folder to an absolute one; refuses anything that leaves it.
    static bool ResolvePath(const std::string& relative, std::string& absolute, std::string* error = nullptr);
    // Parsed JSON of a file inside the assets folder, cached.
    static bool LoadJson(const std::string& relative, const Json*& out, std::string* error = nullptr);

    // Adds a scene file kept outside the assets folder (a test level named on the command line), loadable like those
    // inside it under the file's name without ".json". False, with the reason, when the file cannot be read or its
    // name is taken by a scene of the assets folder. Forgotten when the root changes.
    static bool AddSceneFile(const std::string& path, std::string& sceneName, std::string* error = nullptr);
    static bool IsAddedScene(const std::string& sceneName);

    static bool TemplateExists(const std::string& resourcePath);
    static bool SceneExists(const std::string& sceneName);
    static std::string TemplateFile(const std::string& resourcePath); // "Resources/<path>.json"
    static std::string SceneFile(const std::string& sceneName);       // "scenes/<name>.json"

    // Builds a template and brings it to life under parent (a root of the active scene when null).
    static Node* Instantiate(const std::string& resourcePath, Node* parent = nullptr, bool worldPositionStays = false,
                             std::string* error = nullptr);
    static std::shared_ptr<Asset> LoadAsset(const std::string& resourcePath, std::string* error = nullptr);
    template <class T> static std::shared_ptr<T> Load(const std::string& resourcePath)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(resourcePath));
    }

    // Every template, scene and asset path present (for validation), sorted.
    static std::vector<std::string> ListTemplates();
    static std::vector<std::string> ListScenes();
    static std::vector<std::string> ListAssets();
    static void ClearCache();
};
} // namespace platform
