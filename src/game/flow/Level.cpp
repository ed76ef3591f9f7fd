/*
 * Ties a level's area to the fluid solver: Start turns the node's position and the level's size
 * into bounds and keeps the solver's ticket, and OnDestroy hands the ticket back. The solver is
 * held weakly, so a level that outlives it skips the clearing.
 */
#include "Level.h"

#include "GameManager.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

void Level::Awake()
{
    if (GameManager* manager = GameManager::Instance())
        manager->RegisterLevel(this);
}

void Level::Start()
{
    platform::FluidSolver* solver = platform::FluidSolver::Find();
    // Without a solver the level keeps an unset reference, and OnDestroy then has nothing to
    // clear.
    if (!solver)
        return;
    const platform::Vector3 c = GetNode().Position();
    // Half sizes, since the node is the centre: 6 by 10.5 at the origin gives bounds from (-3,
    // -5.25) to (3, 5.25).
    const platform::Vector2 half(m_width * 0.5f, m_height * 0.5f);
    m_fluidSolver = solver;
    m_fluidBoundsTicket = solver->SetBounds(platform::Vector2(c.x, c.y) - half, platform::Vector2(c.x, c.y) + half);
}

void Level::OnDestroy()
{
    if (platform::FluidSolver* solver = m_fluidSolver.Get())
        solver->ClearBounds(m_fluidBoundsTicket);
}

void Level::Update()
{
    if (!platform::DeveloperMode::Enabled())
        return;
    // Read again each frame, so the outline follows a moved node, while the fluid's bounds stay
    // where Start put them.
    const platform::Vector3 c = GetNode().Position();
    const float hw = m_width * 0.5f;
    const float hh = m_height * 0.5f;
    const platform::Color outline{1.0f, 1.0f, 0.2f, 1.0f};
    platform::DebugDraw::DrawLine(c + platform::Vector3(-hw, -hh, 0), c + platform::Vector3(hw, -hh, 0), outline);
    platform::DebugDraw::DrawLine(c + platform::Vector3(hw, -hh, 0), c + platform::Vector3(hw, hh, 0), outline);
    platform::DebugDraw::DrawLine(c + platform::Vector3(hw, hh, 0), c + platform::Vector3(-hw, hh, 0), outline);
    platform::DebugDraw::DrawLine(c + platform::Vector3(-hw, hh, 0), c + platform::Vector3(-hw, -hh, 0), outline);
}

PLATFORM_COMPONENT(Level, FIELD(m_width), FIELD(m_height), FIELD(m_collisionEventsHandler), FIELD(m_walls),
                   FIELD(m_solution), FIELD(m_parSeconds), FIELD(m_onlyWinningOrder));
