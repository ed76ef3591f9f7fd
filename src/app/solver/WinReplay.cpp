#include "WinReplay.h"

#include "LevelPlayer.h"

#include "game/flow/Chunks.h"
#include "game/flow/GameManager.h"
#include "platform/app/Log.h"
#include "platform/data/Json.h"

#include <fstream>
#include <iostream>

namespace pinflow
{
using namespace platform;

namespace
{
// After the last win, long enough for the level counter to advance and the next level to load.
constexpr float END_SECONDS = GameManager::GAME_COMPLETE_DELAY + 1.0f;

// Plays the level now loading by its solution; returns what went wrong, or nothing.
std::optional<std::string> PlayBySolution(LevelPlayer& player, std::string& scene)
{
    // The next level loads once the last one's completion delay has run.
    if (auto problem = player.StartLevel(PlanTiming::LOAD_CAP + END_SECONDS))
        return problem;
    const std::vector<std::string> solution = SolutionOfLevel(scene);
    if (solution.empty())
        return std::string("names no solution");
    for (size_t i = 0; i < solution.size(); ++i)
    {
        if ((i > 0 && !player.WaitForRest()) || player.Ended())
            break;
        if (auto problem = player.Pull(solution[i]))
            return problem;
    }
    player.TickUntil([&] { return player.Ended(); }, PlanTiming::END_CAP);
    if (player.Watch().Result() != Outcome::WON)
        return std::string("is ") + OutcomeName(player.Watch().Result()) + " by its solution";
    return std::nullopt;
}
} // namespace

int WriteWinReplay(const Options& options)
{
    const size_t levels = VXGameplay::Chunks::SimpleLevels.size();
    Json replay = {{"events", Json::array()}};
    // Only what this run finds is printed; the game's own log stays quiet.
    platform::Log::SetConsoleEnabled(false);
    {
        LevelPlayer player(options);
        for (size_t i = 0; i < levels; ++i)
        {
            std::string scene = VXGameplay::Chunks::SimpleLevels[i];
            if (auto problem = PlayBySolution(player, scene))
            {
                std::cerr << "pinflow: --write-win-replay: level " << i + 1 << " (" << scene << ") " << *problem
                          << "\n";
                return 1;
            }
            std::cerr << "level " << i + 1 << " (" << scene << ") won at " << player.Frame() * player.Dt() << " s\n";
            player.Watch().Reset();
        }
        for (const LevelPlayer::Tap& tap : player.Taps())
            replay["events"].push_back({{"frame", tap.frame}, {"action", "tap"}, {"target", tap.target}});
        replay["endFrame"] = player.Frame() + static_cast<int>(END_SECONDS / player.Dt());
    }
    std::ofstream out(options.winReplayFile);
    out << replay.dump(1) << "\n";
    if (!out)
    {
        std::cerr << "pinflow: --write-win-replay: cannot write \"" << options.winReplayFile << "\"\n";
        return 2;
    }
    std::cout << "wrote " << options.winReplayFile << ": " << levels << " levels won in a row\n";
    return 0;
}
} // namespace pinflow
