/*
 * Plays the game in-process by feeding pointer input to a headless engine one frame at a time.
 * Taps are resolved by name to a screen point and parked, and the next two ticks deliver the press
 * and then the release. Waiting is done by ticking until a condition holds or a frame cap is
 * reached, with the outcome watch and the motion probe updated after each engine tick. StartLevel
 * has to succeed before pins are pulled, and it also clears a result screen left by the previous
 * level.
 */
#include "LevelPlayer.h"

#include "app/AppHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/ResultScreen.h"
#include "game/flow/ScreenManager.h"
#include "game/gameplay/DelayedFluidLoader.h"
#include "game/gameplay/Key.h"
#include "platform/data/ProjectSettings.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/math/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

namespace pinflow
{
using namespace platform;

namespace
{
// The overrides go on a copy that the EngineCreated hooks receive: headless keeps controllers
// closed, and memoryStore stops the preference hook from opening a store on disk.
Options PlayerOptions(const Options& options)
{
    Options o = options;
    o.headless = true;
    o.memoryStore = true;
    return o;
}

ResultScreen* CurrentResultScreen()
{
    auto* screens = VXUserInterface::ScreenManager::Instance();
    return screens ? dynamic_cast<ResultScreen*>(screens->GetCurrentScreen()) : nullptr;
}

Key* FindPin(const std::string& name)
{
    for (Key* pin : FindObjectsOfType<Key>())
        if (pin->GetNode().name == name)
            return pin;
    return nullptr;
}
} // namespace

LevelPlayer::LevelPlayer(const Options& options) : m_dt(options.dt)
{
    const Options o = PlayerOptions(options);
    m_engine = std::make_unique<Engine>();
    ProjectSettings::Get().ApplyTime();
    Screen::width = o.windowWidth;
    Screen::height = o.windowHeight;
    // Without a seed the generator starts from 0, so repeated runs begin from the same random
    // state.
    Random::InitState(o.seed.value_or(0u));
    AppHooks::Run(AppHooks::Stage::EngineCreated, o);
    Input::Reset();
    m_load = SceneManager::LoadScene("MainScene", LoadSceneMode::Single);
}

// m_engine is declared before m_watch and would otherwise be destroyed after it, hence the
// explicit reset.
LevelPlayer::~LevelPlayer()
{
    // Scenes go while the watch still listens, as they would in a run.
    m_engine.reset();
}

bool LevelPlayer::Healthy() const
{
    return !m_load->failed;
}

void LevelPlayer::Tick()
{
    // The same order as a replay: a tap's release is fed before the next press, both before the tick.
    if (m_releaseAt)
    {
        Input::QueuePointer(Input::PointerAction::Release, *m_releaseAt);
        m_releaseAt.reset();
    }
    if (m_pressAt)
    {
        Input::QueuePointer(Input::PointerAction::Press, *m_pressAt);
        // Handing the point over here makes the next Tick feed the release, so a tap is held for
        // one frame.
        m_releaseAt = m_pressAt;
        m_pressAt.reset();
    }
    m_engine->Tick(m_dt);
    ++m_frame;
    m_watch.EndFrame();
    m_motion.Sample(m_dt);
}

bool LevelPlayer::TapTarget(const std::string& target)
{
    std::optional<Vector2> at = Replay::ResolveTarget(target);
    if (!at)
        return false;
    m_pressAt = at;
    // m_frame counts finished ticks, so with m_frame at 10 the press belongs to frame 11 and the
    // release to frame 12.
    m_taps.push_back({m_frame + 1, target});
    return true;
}

std::optional<std::string> LevelPlayer::StartLevel(float loadCapSeconds)
{
    if (!TickUntil([&] { return m_watch.Loaded(); }, loadCapSeconds))
        return "the level did not load";
    // The liquids come on a moment after the level appears; the player starts once all is still.
    const int fluidsOn = m_frame + static_cast<int>(DelayedFluidLoader::DELAY / m_dt) + 2;
    TickUntil([&] { return m_frame >= fluidsOn; }, PlanTiming::LOAD_CAP);
    m_motion.Restart();
    TickUntil([&] { return Ended() || m_motion.Settled(); }, PlanTiming::LOAD_CAP);
    if (Ended())
        return "the level ends before play starts";
    if (auto problem = LeaveResultScreen())
        return problem;
    if (!TapTarget("PlayButton") || !TickUntil([&] { return m_watch.Started(); }, PlanTiming::START_CAP))
        return "the start screen's PlayButton did not start the game";
    // The last tap recorded is still the play button's, because waiting for the start adds none.
    m_playFrame = m_taps.back().frame;
    return std::nullopt;
}

std::optional<std::string> LevelPlayer::LeaveResultScreen()
{
    // Adding 0.5 rounds to the nearest frame: 5 s at a step of 1/60 s gives 300 frames from now.
    const int cap = m_frame + static_cast<int>(PlanTiming::RESULT_CAP / m_dt + 0.5f);
    while (ResultScreen* result = CurrentResultScreen())
    {
        // The cap is checked before ticking, so a screen that never closes ends in an error. A tap
        // is made only while no press or release is pending, and RetryButton is tried only when
        // NextButton cannot be tapped.
        if (m_frame >= cap || !Healthy())
            return "the result screen did not give way to the start screen";
        // A press before the minimum time is kept by the screen, but a replay reads better pressing what it sees.
        if (result->MinimumShown() && !result->ContinuePressed() && !m_pressAt && !m_releaseAt)
            TapTarget("NextButton") || TapTarget("RetryButton");
        Tick();
    }
    return std::nullopt;
}

std::optional<std::string> LevelPlayer::Pull(const std::string& name)
{
    Weak<Key> pin = FindPin(name);
    if (!pin || !TapTarget(name))
        return "no pin named \"" + name + "\" to tap";
    // The press lands on the next frame and the release, which pulls, on the one after.
    Tick();
    Tick();
    // A level that has ended, or a pin that no longer exists after the two ticks, counts as a
    // successful pull.
    if (!Ended() && pin && !pin->IsRemoving())
        return "tapping the pin \"" + name + "\" did not pull it";
    return std::nullopt;
}

bool LevelPlayer::WaitForRest()
{
    // The wait's own result is dropped: running into the cap still returns true, and only an ended
    // level gives false.
    m_motion.Restart();
    TickUntil([&] { return Ended() || m_motion.Settled(); }, PlanTiming::PULL_CAP);
    return !Ended();
}

std::vector<std::string> SolutionOfLevel(std::string& scene)
{
    std::vector<std::string> solution;
    GameManager* manager = GameManager::Instance();
    const Level* level = manager ? manager->GetLevel() : nullptr;
    // With no level in play, scene keeps the value the caller passed in.
    if (!level)
        return solution;
    scene = level->GetNode().name;
    for (const auto& pin : level->m_solution)
        if (pin)
            solution.push_back(pin->name);
    return solution;
}
} // namespace pinflow
