/*
 * Counts the fast-moving water and lava particles each frame and eases the volume of one sound
 * loop per fluid toward that flow. Update does the counting, and Follow smooths the loudness and
 * starts or stops the loop. The two level events only decide when counting is suspended. Index 0
 * is water and index 1 lava in both arrays.
 */
#include "FluidSounds.h"

#include "game/flow/GameSounds.h"
#include "game/flow/GameplayEvents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>

namespace
{
// Below this the loop is stopped rather than played unheard.
constexpr float SILENT = 0.01f;
} // namespace

float FluidSounds::Loudness(FluidKind kind) const
{
    // Every kind other than LAVA, NONE included, reads the water loop.
    return kind == FluidKind::LAVA ? m_loops[1].loudness : m_loops[0].loudness;
}

void FluidSounds::Awake()
{
    Listen(GameplayEvents::ConnectFinishedLoadingEvent(platform::Bind(this, &FluidSounds::Gameplay_FinishedLoading)));
    Listen(GameplayEvents::ConnectGameStarted(platform::Bind(this, &FluidSounds::Gameplay_GameStarted)));
}

void FluidSounds::Gameplay_FinishedLoading()
{
    m_waitingForPlay = true;
    m_settledAt = platform::Time::timeAsDouble + m_settleSeconds;
}

void FluidSounds::Gameplay_GameStarted()
{
    m_waitingForPlay = false;
}

void FluidSounds::Update()
{
    if (!m_solver)
        m_solver = GetNode().GetComponent<platform::FluidSolver>();
    std::array<int, 2> flowing{0, 0};
    const platform::FluidSolver* solver = m_solver.Get();
    // Both conditions must clear: for a level built at 10.0 s with play starting at 10.3, the
    // sound stays off until 10.8.
    const bool settling = m_waitingForPlay || platform::Time::timeAsDouble < m_settledAt;
    if (solver && !settling && platform::Time::timeScale > 0.0f)
    {
        const int water = solver->MaterialIndex(WATER_TAG);
        const int lava = solver->MaterialIndex(LAVA_TAG);
        const platform::FluidSimulation& simulation = solver->Simulation();
        // Speeds are compared squared: the limit 0.6 becomes 0.36, so a velocity of (0.3, 0.4)
        // with 0.25 is not flowing.
        const float fast = m_flowingSpeed * m_flowingSpeed;
        for (int i = 0; i < simulation.GetParticleCount(); ++i)
        {
            const glm::vec2 v = simulation.GetParticleVelocity(i);
            if (glm::dot(v, v) <= fast)
                continue;
            const int material = solver->MaterialOf(i);
            // A negative index never matches, even if the looked-up fluid index is negative too.
            if (material >= 0 && material == water)
                ++flowing[0];
            else if (material >= 0 && material == lava)
                ++flowing[1];
        }
    }
    // Unscaled time lets the loops fade out while the game is paused and scaled time stands still.
    const float dt = platform::Time::unscaledDeltaTime;
    for (size_t k = 0; k < m_loops.size(); ++k)
        Follow(m_loops[k], std::min(1.0f, static_cast<float>(flowing[k]) / std::max(1.0f, m_fullFlow)), dt);
}

void FluidSounds::Follow(Loop& loop, float target, float dt)
{
    const float seconds = target > loop.loudness ? m_riseSeconds : m_fallSeconds;
    // The exponential share makes the fade independent of frame rate: after 0.35 s of falling
    // about 37% of the gap is left. A time of zero jumps straight to the target.
    const float share = seconds > 0.0f ? 1.0f - std::exp(-dt / seconds) : 1.0f;
    loop.loudness += (target - loop.loudness) * share;
    // The target is tested too, or a loop still rising from silence would be stopped before it
    // could be heard.
    if (loop.loudness < SILENT && target < SILENT)
    {
        GameSounds::StopLoop(loop.loop);
        loop.loop = 0;
        loop.loudness = 0.0f;
        return;
    }
    // A handle of 0 means that no loop is running.
    if (loop.loop == 0)
        loop.loop = GameSounds::StartLoop(loop.entry, loop.loudness);
    GameSounds::SetLoopVolume(loop.loop, loop.loudness);
}

void FluidSounds::OnDisable()
{
    for (Loop& loop : m_loops)
    {
        GameSounds::StopLoop(loop.loop);
        loop.loop = 0;
        loop.loudness = 0.0f;
    }
}

PLATFORM_COMPONENT(FluidSounds, FIELD(m_flowingSpeed), FIELD(m_fullFlow), FIELD(m_riseSeconds), FIELD(m_fallSeconds),
                   FIELD(m_settleSeconds));
