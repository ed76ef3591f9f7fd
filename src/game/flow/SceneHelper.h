#pragma once

#include "platform/scene/Engine.h"

#include <string>

namespace VXGameplay
{
// Scene loading helpers over the engine's scene manager.
struct SceneHelper
{
    // Loads the active scene again, replacing every loaded scene.
    static void ReloadScene();
    static bool LoadSceneByName(const std::string& m_name, platform::LoadSceneMode mode);
    static bool IsSceneValid(const std::string& m_name);
    static bool UnloadScene(const std::string& m_name);
};
} // namespace VXGameplay
