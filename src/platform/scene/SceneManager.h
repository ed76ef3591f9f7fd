#pragma once

#include "Engine.h"

#include <memory>
#include <string>

namespace platform
{
// Scene loading by name from the build list in assets/project.json.
class SceneManager
{
  public:
    // Contents are created at the start of the next frame, in request order.
    static std::shared_ptr<SceneOperation> LoadScene(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    // In the build list and present on disk.
    static bool CanLoadScene(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static size_t SceneCount();
};
} // namespace platform
