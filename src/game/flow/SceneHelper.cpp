/*
 * Thin calls onto the scene manager that check a scene name before acting on it. The bool results
 * tell whether a request was made, not whether the load or unload has finished.
 */
#include "SceneHelper.h"

#include "platform/scene/SceneManager.h"

namespace VXGameplay
{
using platform::SceneManager;

void SceneHelper::ReloadScene()
{
    SceneManager::LoadScene(SceneManager::GetActiveScene()->Name(), platform::LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, platform::LoadSceneMode mode)
{
    if (!IsSceneValid(m_name))
        return false;
    SceneManager::LoadScene(m_name, mode);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& m_name)
{
    return SceneManager::CanLoadScene(m_name);
}

// False when no scene of that name is found.
bool SceneHelper::UnloadScene(const std::string& m_name)
{
    if (!SceneManager::GetSceneByName(m_name))
        return false;
    SceneManager::UnloadSceneAsync(m_name);
    return true;
}
} // namespace VXGameplay
