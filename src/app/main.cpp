#include "AppRegistration.h"
#include "CommandLine.h"
#include "GameRunner.h"
#include "LevelFiles.h"

#include "game/flow/Chunks.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Resources.h"
#include "platform/scene/SceneManager.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "solver/LevelSolver.h"
#include "solver/WinReplay.h"

int main(int argc, char** argv)
{
    pinflow::Options options;
    std::string error;
    if (!pinflow::ParseCommandLine(argc, argv, options, error))
    {
        std::cerr << "pinflow: " << error << "\n" << pinflow::UsageText();
        return 2;
    }
    if (options.help)
    {
        std::cout << pinflow::UsageText();
        return 0;
    }
    if (!options.logFile.empty() && !platform::Log::OpenFile(options.logFile))
    {
        std::cerr << "pinflow: --log-file: cannot write \"" << options.logFile << "\": " << std::strerror(errno)
                  << "\n";
        return 2;
    }
    std::string assets = options.assetsDir;
    if (assets.empty())
        if (const char* env = std::getenv("PINFLOW_ASSETS_DIR"))
            assets = env;
    if (assets.empty())
        assets = platform::Resources::Root();
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec))
    {
        std::cerr << "pinflow: --assets: no assets folder at \"" << assets << "\"\n";
        return 2;
    }
    // The root is checked even when it is the built-in one, so a moved build says so instead of loading nothing.
    if (!platform::Resources::SetRoot(assets, &error))
    {
        std::cerr << "pinflow: " << error << "\n";
        return 1;
    }
    pinflow::RegisterEveryLayer();
    if (!options.levelFiles.empty() && !pinflow::UseLevelFiles(options.levelFiles, error))
    {
        std::cerr << "pinflow: --levels: " << error << "\n";
        return 2;
    }
    if (options.validate)
        return pinflow::RunValidation(options);
    if (!options.levelScenes.empty())
    {
        for (const std::string& level : options.levelScenes)
            if (!platform::SceneManager::CanLoadScene(level))
            {
                std::cerr << "pinflow: --level: no level scene named \"" << level << "\" in the build list\n";
                return 2;
            }
        // The levels named are the whole list; the player's own saves are left alone.
        VXGameplay::Chunks::SimpleLevels = options.levelScenes;
        options.memoryStore = true;
    }
    // Headless runs are heard nowhere; the null back end keeps them off the speakers and the sound server.
    if (options.headless || options.solve || !options.winReplayFile.empty())
        platform::AudioSystem::PreferBackEnds("null");
    if (options.solve)
        return pinflow::RunSolver(options);
    if (!options.winReplayFile.empty())
        return pinflow::WriteWinReplay(options);
    return pinflow::RunGame(options);
}
