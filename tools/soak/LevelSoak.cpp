// Plays the shipped game headless for many level attempts in one process, winning or losing each as a seeded
// schedule says, and checks what a long session must keep: every outcome is the one the input led to and follows a
// start of play, the run summary counts exactly the wins and losses played, and memory stays flat (the live
// components of a level are as many on the last attempt as on the first, the resident set (the live heap under
// AddressSanitizer) grows only within a bound).
//   pinflow_soak [--levels N] [--seed S] [--memory-growth-mib M]
// Prints one JSON line with the counts; exits 1 with the first problem found.
#include "app/AppRegistration.h"
#include "app/CommandLine.h"
#include "app/solver/LevelPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/Level.h"
#include "game/flow/ResultScreen.h"
#include "game/flow/ScreenManager.h"
#include "game/gameplay/Key.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using pinflow::LevelPlayer;
using pinflow::Outcome;

// Attempts before the memory baseline is taken: every level has been built and every pool has grown by then.
constexpr int WARM_UP_ATTEMPTS = 8;

// AddressSanitizer keeps freed memory in quarantine and pads every block, so there the resident set grows whether
// or not anything leaks; its allocator's count of bytes handed out and not yet freed does not, so that is what an
// AddressSanitizer build measures. Elsewhere the resident set is the memory a player's device gives the game.
#if defined(__SANITIZE_ADDRESS__)
#define PINFLOW_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINFLOW_SOAK_ASAN 1
#endif
#endif

#ifdef PINFLOW_SOAK_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();

constexpr const char* MEMORY_MEASURED = "live heap";

long MemoryKiB()
{
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
constexpr const char* MEMORY_MEASURED = "resident set";

long MemoryKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

// Counts the game's own reports of each start and end of play, to catch an outcome that no start of play led to.
struct PlayLog
{
    int started = 0;
    int completed = 0;
    int over = 0;
    bool playing = false;
    std::string fault;

    void Started()
    {
        ++started;
        playing = true;
    }
    void Complete()
    {
        ++completed;
        Ended("level complete");
    }
    void Over()
    {
        ++over;
        Ended("game over");
    }
    void Ended(const char* what)
    {
        if (!playing && fault.empty())
            fault = std::string(what) + " with no start of play before it (an old attempt reached the new level)";
        playing = false;
    }

    PlayLog()
    {
        GameplayEvents::SubscribeGameStarted(platform::Bind(this, &PlayLog::Started));
        GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &PlayLog::Complete));
        GameplayEvents::SubscribeGameOver(platform::Bind(this, &PlayLog::Over));
    }
    ~PlayLog()
    {
        GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &PlayLog::Started));
        GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &PlayLog::Complete));
        GameplayEvents::UnsubscribeGameOver(platform::Bind(this, &PlayLog::Over));
    }
};

// The pins to pull for a win (the level's named solution) or a loss: the others first, in the level's order, then
// the solution's, since in some levels a wrong pin only loses once the way is opened after it.
std::vector<std::string> Plan(bool win, std::string& scene)
{
    const std::vector<std::string> solution = pinflow::SolutionOfLevel(scene);
    if (win || solution.empty())
        return solution;
    std::vector<std::string> losing;
    for (Key* key : GameManager::Instance()->GetLevel()->GetNode().GetComponentsInChildren<Key>())
        if (key->GetNode().name != solution.front())
            losing.push_back(key->GetNode().name);
    for (const std::string& pin : solution)
        if (std::find(losing.begin(), losing.end(), pin) == losing.end())
            losing.push_back(pin);
    return losing;
}

bool ShowsResultScreen()
{
    auto* screens = VXUserInterface::ScreenManager::Instance();
    return screens && dynamic_cast<ResultScreen*>(screens->GetCurrentScreen()) != nullptr;
}

bool ParseInt(const char* text, long& out)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

int Fail(const std::string& problem)
{
    std::cerr << "pinflow_soak: " << problem << "\n";
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    long levels = 200, seed = 1, memoryGrowthMiB = 64;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        long* target = std::strcmp(argv[i], "--levels") == 0              ? &levels
                       : std::strcmp(argv[i], "--seed") == 0              ? &seed
                       : std::strcmp(argv[i], "--memory-growth-mib") == 0 ? &memoryGrowthMiB
                                                                          : nullptr;
        if (!target || !ParseInt(argv[i + 1], *target) || *target < 0)
            return Fail(std::string("bad argument \"") + argv[i] + " " + argv[i + 1] + "\"");
    }
    if ((argc - 1) % 2 != 0)
        return Fail("usage: pinflow_soak [--levels N] [--seed S] [--memory-growth-mib M]");

    platform::Log::SetConsoleEnabled(std::getenv("PINFLOW_SOAK_LOG") != nullptr);
    // Heard nowhere, like every headless run.
    platform::AudioSystem::PreferBackEnds("null");
    pinflow::RegisterEveryLayer();
    platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
    std::mt19937 schedule(static_cast<unsigned>(seed));
    pinflow::Options options;

    int won = 0, lost = 0;
    long baselineKiB = 0, peakKiB = 0;
    std::map<std::string, size_t> componentsAtStart;
    platform::Json summary;
    {
        PlayLog log;
        LevelPlayer player(options);
        for (long attempt = 0; attempt < levels; ++attempt)
        {
            const bool win = schedule() % 2 == 0;
            const std::string where = "attempt " + std::to_string(attempt + 1);
            if (auto problem = player.StartLevel(pinflow::PlanTiming::LOAD_CAP + GameManager::GAME_COMPLETE_DELAY + 1))
                return Fail(where + ": " + *problem + (log.fault.empty() ? "" : "; " + log.fault));
            std::string scene;
            const std::vector<std::string> pins = Plan(win, scene);
            if (pins.empty())
                return Fail(where + ": the level names no solution to play");

            // Memory: the same level holds as many live components on every attempt once warmed up.
            const size_t components = platform::Engine::Instance().ComponentCount();
            if (attempt == WARM_UP_ATTEMPTS)
                baselineKiB = MemoryKiB();
            if (attempt >= WARM_UP_ATTEMPTS)
            {
                peakKiB = std::max(peakKiB, MemoryKiB());
                auto [known, first] = componentsAtStart.emplace(scene, components);
                if (!first && components > known->second)
                    return Fail(where + ": " + scene + " starts with " + std::to_string(components) +
                                " live components, " + std::to_string(known->second) + " before");
            }

            for (size_t i = 0; i < pins.size() && !player.Ended(); ++i)
            {
                if (i > 0 && !player.WaitForRest())
                    break;
                if (auto problem = player.Pull(pins[i]))
                    return Fail(where + " (" + scene + "): " + *problem);
            }
            player.TickUntil([&] { return player.Ended(); }, pinflow::PlanTiming::END_CAP);
            const Outcome outcome = player.Watch().Result();
            if (outcome != (win ? Outcome::WON : Outcome::LOST))
                return Fail(where + " (" + scene + "): playing to " + (win ? "win" : "lose") + " ended " +
                            pinflow::OutcomeName(outcome));
            (win ? won : lost) += 1;
            // The end of the level plays out to its result screen before the next attempt is watched.
            if (!player.TickUntil([] { return ShowsResultScreen(); }, GameManager::GAME_COMPLETE_DELAY + 1))
                return Fail(where + " (" + scene + "): no result screen after the level " +
                            (win ? "was won" : "was lost"));
            if (!log.fault.empty())
                return Fail(where + " (" + scene + "): " + log.fault);
            player.Watch().Reset();
        }
        // The last outcome's sequence plays out before the counts are read.
        player.TickUntil([] { return false; }, GameManager::GAME_COMPLETE_DELAY + 0.5f);
        summary = platform::RunSummary::Values();
        if (!log.fault.empty())
            return Fail(log.fault);
        if (log.completed != won || log.over != lost)
            return Fail("the game raised " + std::to_string(log.completed) + " level completes and " +
                        std::to_string(log.over) + " game overs for " + std::to_string(won) + " wins and " +
                        std::to_string(lost) + " losses");
    }
    const long growthKiB = levels > WARM_UP_ATTEMPTS ? peakKiB - baselineKiB : 0;
    platform::Json result = {{"levels", levels},
                             {"won", won},
                             {"lost", lost},
                             {"levelComplete", summary.value("levelComplete", -1)},
                             {"gameOver", summary.value("gameOver", -1)},
                             {"level", summary.value("level", -1)},
                             {"memory", MEMORY_MEASURED},
                             {"memoryBaselineKiB", baselineKiB},
                             {"memoryGrowthKiB", growthKiB}};
    std::cout << result.dump() << std::endl;
    if (result["levelComplete"] != won || result["gameOver"] != lost)
        return Fail("the run summary counts " + result["levelComplete"].dump() + " level completes and " +
                    result["gameOver"].dump() + " game overs for " + std::to_string(won) + " wins and " +
                    std::to_string(lost) + " losses");
    if (growthKiB > memoryGrowthMiB * 1024)
        return Fail(std::string("the ") + MEMORY_MEASURED + " grew by " + std::to_string(growthKiB / 1024) +
                    " MiB after warming up");
    return 0;
}
