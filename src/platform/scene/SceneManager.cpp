/*
 * Static front for scene requests and queries, which it forwards to the Engine singleton. It keeps
 * no state of its own; only the check for whether a scene can be loaded is decided here, from the
 * project settings and resources.
 */
#include "SceneManager.h"

#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"

#include <algorithm>

namespace platform
{
std::shared_ptr<SceneOperation> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    return Engine::Instance().RequestLoad(name, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    return Engine::Instance().RequestUnload(name);
}

bool SceneManager::CanLoadScene(const std::string& name)
{
    // Scene files added from outside the assets folder are loadable without being on the build list.
    if (Resources::IsAddedScene(name))
        return true;
    // A listed scene must also exist: a name on the list without its scene gives false, and so
    // does an existing scene that is neither listed nor added.
    const auto& list = ProjectSettings::Get().scenes;
    if (std::find(list.begin(), list.end(), name) == list.end())
        return false;
    return Resources::SceneExists(name);
}

Scene* SceneManager::GetActiveScene()
{
    return Engine::Instance().ActiveScene();
}
Scene* SceneManager::GetSceneByName(const std::string& name)
{
    return Engine::Instance().FindScene(name);
}
size_t SceneManager::SceneCount()
{
    return Engine::Instance().LoadedScenes().size();
}
} // namespace platform
