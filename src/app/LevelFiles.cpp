/*
 * Adds the scene files as resources one by one, and replaces the game's level list only after all
 * succeed, so a failure leaves that list as it was.
 */
#include "LevelFiles.h"

#include "game/flow/Chunks.h"
#include "platform/data/Resources.h"

namespace pinflow
{
bool UseLevelFiles(const std::vector<std::string>& paths, std::string& error)
{
    std::vector<std::string> levels;
    for (const std::string& path : paths)
    {
        std::string scene;
        if (!platform::Resources::AddSceneFile(path, scene, &error))
            return false;
        levels.push_back(scene);
    }
    VXGameplay::Chunks::SimpleLevels = levels;
    return true;
}
} // namespace pinflow
