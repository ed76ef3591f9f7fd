/*
 * Measures the fastest body and the fastest fluid particle inside the level's area and adds up how
 * long both have stayed below their limits. Sample() refreshes the area first, because BodySpeed()
 * and FluidSpeed() both filter by it through InPlay(). Restart() clears only the quiet time, so
 * tracked positions carry over to the next sample.
 */
#include "MotionProbe.h"

#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/gameplay/Key.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace pinflow
{
using namespace platform;

namespace
{
// How far outside the level area things still count.
constexpr float LEVEL_MARGIN = 0.5f;
} // namespace

void MotionProbe::Sample(float dt)
{
    GameManager* manager = GameManager::Instance();
    if (const Level* level = manager ? manager->GetLevel() : nullptr)
    {
        // A level 10 wide centred on x = 0 counts from -5.5 to 5.5. Depth is practically
        // unbounded, and InPlay() does not test it.
        const Vector3 half(level->m_width * 0.5f + LEVEL_MARGIN, level->m_height * 0.5f + LEVEL_MARGIN, 1e9f);
        m_levelMin = level->GetNode().Position() - half;
        m_levelMax = level->GetNode().Position() + half;
    }
    m_bodySpeed = BodySpeed(dt);
    m_fluidSpeed = FluidSpeed();
    // One frame at or over either limit starts the count again; at 60 frames a second, settling
    // takes about 18 quiet frames in a row.
    if (m_bodySpeed < BODY_SPEED && m_fluidSpeed < FLUID_SPEED)
        m_quietSeconds += dt;
    else
        m_quietSeconds = 0.0f;
}

void MotionProbe::Restart()
{
    m_quietSeconds = 0.0f;
}

float MotionProbe::BodySpeed(float dt)
{
    // Only nodes still alive keep their last position, so a new node never inherits a dead one's entry.
    std::erase_if(m_tracked, [](const Tracked& t) { return !t.node; });
    std::vector<Tracked> now;
    float fastest = 0.0f;
    auto measure = [&](Node& node, float speed) {
        const Vector3 position = node.Position();
        if (!InPlay(position))
            return;
        // The larger of reported speed and distance moved counts: 0.01 units in 1/60 s is 0.6
        // units per second. A node without an entry has only its reported speed.
        for (const Tracked& before : m_tracked)
            if (before.node.Get() == &node)
                speed = std::max(speed, glm::length(position - before.position) / dt);
        fastest = std::max(fastest, speed);
        now.push_back({&node, position});
    };
    for (Rigidbody* body : FindObjectsOfType<Rigidbody>())
        measure(body->GetNode(), body->IsKinematic() ? 0.0f : glm::length(body->Velocity()));
    for (Key* pin : FindObjectsOfType<Key>())
        measure(pin->GetNode(), 0.0f);
    m_tracked = std::move(now);
    return fastest;
}

bool MotionProbe::InPlay(const Vector3& p) const
{
    return p.x >= m_levelMin.x && p.x <= m_levelMax.x && p.y >= m_levelMin.y && p.y <= m_levelMax.y;
}

float MotionProbe::FluidSpeed() const
{
    const FluidSolver* solver = FluidSolver::Find();
    if (!solver)
        return 0.0f;
    const FluidSimulation& fluid = solver->Simulation();
    float fastest = 0.0f;
    for (int i = 0; i < fluid.GetParticleCount(); ++i)
        if (!fluid.IsParticleDying(i) && InPlay(Vector3(fluid.GetParticlePosition(i), 0.0f)))
            fastest = std::max(fastest, glm::length(fluid.GetParticleVelocity(i)));
    return fastest;
}
} // namespace pinflow
