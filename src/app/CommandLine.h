#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pinflow
{
struct Options
{
    bool headless = false;
    bool validate = false;
    bool summary = false;
    bool stateHash = false;
    bool help = false;
    bool developer = false;
    bool drawCache = true; // --no-draw-cache draws everything afresh every frame
    float dt = 1.0f / 60.0f;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string replayFile;
    std::string screenshotPath;
    int screenshotEvery = 0;
    std::string dataDir;
    std::string assetsDir;
    std::optional<unsigned> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string scene;
    std::vector<std::string> levelFiles; // scene files played as the levels, in order, instead of the shipped ones
    std::string logFile;
    // --level NAME[,NAME...]: play only these level scenes in this order, from empty saves kept in memory.
    std::vector<std::string> levelScenes;
    // Saves stay in memory: nothing is read from or written to a data folder.
    bool memoryStore = false;

    // --solve [SCENE...]: play every pull plan of each level (none named: the level list) and report.
    bool solve = false;
    std::vector<std::string> solveScenes;
    // Worker processes of the solver; 0 picks one per core.
    int jobs = 0;
    // --write-win-replay FILE: play every level in a row by its named solution and write the replay.
    std::string winReplayFile;
};

// Parses argv; on a bad argument returns false with a message naming it.
bool ParseCommandLine(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();
} // namespace pinflow
