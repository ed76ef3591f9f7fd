/*
 * Plays one scene under one pull plan and gathers outcome, timing and problems in a PlanResult,
 * which two functions turn into JSON and back. PlayPlan() sets up the scene list and the log, then
 * Play() starts the level and either hands over to Probe() or pulls the pins one by one. A step
 * that fails adds its text to the problems, and what was filled in before it is kept.
 */
#include "PlanRun.h"

#include "LevelPlayer.h"

#include "game/flow/Chunks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/gameplay/Key.h"
#include "platform/app/Log.h"
#include "platform/scene/Node.h"

#include <memory>

namespace pinflow
{
using namespace platform;

// Empty lists, an empty cause, a zero par time and a false flag are left out. PlanResultFromJson()
// fills in the same defaults, so keys and defaults must change in both functions together.
Json ToJson(const PlanResult& r)
{
    Json j = {{"outcome", OutcomeName(r.outcome)}, {"seconds", r.seconds},
              {"playFrame", r.playFrame},          {"pullFrames", r.pullFrames},
              {"nextPullFrame", r.nextPullFrame},  {"frameSeconds", r.frameSeconds}};
    if (!r.cause.empty())
        j["cause"] = r.cause;
    if (!r.pins.empty())
        j["pins"] = r.pins;
    if (!r.solution.empty())
        j["solution"] = r.solution;
    if (r.parSeconds > 0.0f)
        j["par"] = r.parSeconds;
    if (r.onlyWinningOrder)
        j["onlyWinningOrder"] = true;
    if (!r.problems.empty())
        j["problems"] = r.problems;
    return j;
}

PlanResult PlanResultFromJson(const Json& j)
{
    PlanResult r;
    const std::string outcome = j.value("outcome", "none");
    // Must match the texts of OutcomeName(); anything else reads as no outcome.
    r.outcome = outcome == "won" ? Outcome::WON : outcome == "lost" ? Outcome::LOST : Outcome::NONE;
    r.cause = j.value("cause", "");
    r.seconds = j.value("seconds", 0.0f);
    r.playFrame = j.value("playFrame", 0);
    r.pullFrames = j.value("pullFrames", std::vector<int>{});
    r.nextPullFrame = j.value("nextPullFrame", -1);
    r.frameSeconds = j.value("frameSeconds", 1.0f / 60.0f);
    r.pins = j.value("pins", std::vector<std::string>{});
    r.solution = j.value("solution", std::vector<std::string>{});
    r.parSeconds = j.value("par", 0.0f);
    r.onlyWinningOrder = j.value("onlyWinningOrder", false);
    r.problems = j.value("problems", std::vector<std::string>{});
    return r;
}

namespace
{
// Keeps the run's error lines, which say the level is broken somewhere.
class ErrorSink final : public LogSink
{
  public:
    void Write(LogLevel level, std::string_view line) override
    {
        // The text is copied, since a view need not outlive the call.
        if (level == LogLevel::Error)
            m_lines.emplace_back(line);
    }
    std::vector<std::string> m_lines;
};

void Probe(PlanResult& result)
{
    for (Key* pin : FindObjectsOfType<Key>())
        result.pins.push_back(pin->GetNode().name);
    GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->GetLevel() : nullptr;
    if (!level)
    {
        result.problems.push_back("the level has no Level component");
        return;
    }
    for (const auto& node : level->m_solution)
        if (node)
            result.solution.push_back(node->name);
    result.parSeconds = level->m_parSeconds;
    result.onlyWinningOrder = level->m_onlyWinningOrder;
}

void Play(LevelPlayer& player, const std::vector<std::string>& plan, bool probe, PlanResult& result)
{
    if (auto problem = player.StartLevel())
    {
        result.problems.push_back(*problem);
        return;
    }
    result.playFrame = player.PlayFrame();
    if (probe)
    {
        Probe(result);
        return;
    }
    // The first pin goes at once; each later one needs the world at rest. Stopping early leaves
    // pullFrames shorter than the plan, which also skips the final wait below.
    for (size_t i = 0; i < plan.size(); ++i)
    {
        if ((i > 0 && !player.WaitForRest()) || player.Ended())
            break;
        if (auto problem = player.Pull(plan[i]))
        {
            result.problems.push_back(*problem);
            break;
        }
        result.pullFrames.push_back(player.Taps().back().frame);
    }
    if (result.problems.empty() && result.pullFrames.size() == plan.size() && !player.Ended())
    {
        const int lastPull = player.Frame();
        // A further pin's tap would land on the frame after the world came to rest.
        if (player.WaitForRest())
            result.nextPullFrame = player.Frame() + 1;
        // The cap counts from the last pull, so time spent waiting for rest is part of it: with a
        // cap worth 600 frames, a last pull at frame 300 ends the run at frame 900 at the latest.
        const int cap = lastPull + static_cast<int>(PlanTiming::END_CAP / player.Dt());
        player.TickUntil([&] { return player.Ended() || player.Frame() >= cap; }, PlanTiming::END_CAP);
    }
    result.outcome = player.Watch().Result();
    result.cause = player.Watch().Cause();
    // Loading time is left out: from play frame 120 to frame 420 at 1/60 s per frame is 5 s.
    result.seconds = static_cast<float>(player.Frame() - result.playFrame) * player.Dt();
}
} // namespace

PlanResult PlayPlan(const Options& options, const std::string& scene, const std::vector<std::string>& plan, bool probe)
{
    PlanResult result;
    result.frameSeconds = options.dt;
    // This run plays one level, as the first of the list, from empty saves.
    VXGameplay::Chunks::SimpleLevels = {scene};
    auto errors = std::make_shared<ErrorSink>();
    // The game's own chatter stays in the worker; its errors go into the result.
    Log::SetConsoleEnabled(false);
    Log::AddSink(errors);
    {
        // The inner block destroys the player while the sink is still attached, so errors logged
        // during its teardown are caught too.
        LevelPlayer player(options);
        Play(player, plan, probe, result);
    }
    Log::RemoveSink(errors);
    // A won run that logged an error therefore still carries a problem, and PlanTree::Record()
    // does not extend it.
    for (const std::string& line : errors->m_lines)
        result.problems.push_back("error logged: " + line);
    return result;
}
} // namespace pinflow
