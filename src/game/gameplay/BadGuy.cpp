#include "BadGuy.h"

#include "CharacterBody.h"
#include "CharacterLookout.h"
#include "GameplayScenes.h"
#include "SolverFluidReport.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

using platform::Vector3;

void BadGuy::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void BadGuy::Awake()
{
    WaterCollisionTrigger::Awake();
    m_personsLayer.value = platform::LayerMask::GetMask({"Person"});
    m_headCollisionLayer.value = platform::LayerMask::GetMask({"BadGuy"});
    StartRoutine(DrowningCoroutine());
    StartRoutine(PollNearbyPersonsCoroutine());
}

void BadGuy::OnHit(FluidReport& report)
{
    bool under = false;
    switch (m_alive
                ? CharacterBody::FirstTouch(report, m_headCollisionLayer, m_headCollider.Get(), m_baseCollider.Get())
                : CharacterBody::FluidTouch::NONE)
    {
    case CharacterBody::FluidTouch::HEAD:
        under = true;
        break;
    case CharacterBody::FluidTouch::LAVA_AT_BODY:
        m_alive = false;
        platform::Log::Info("enemy dead");
        Defeated();
        break;
    case CharacterBody::FluidTouch::NONE:
        break;
    }
    StoreDrowningFlag(under, m_drowning, m_drowningTimer);
}

void BadGuy::EnableAndAddForce(const Vector3& force)
{
    if (RagdollController* ragdoll = m_ragdoll.Get())
        ragdoll->EnableAndAddForce(force);
    if (platform::Collider* base = m_baseCollider.Get())
        base->SetEnabled(false);
}

void BadGuy::PlayAnimation(const std::string& name)
{
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->PlayAnimation(name, {}, 0.0f, false, 0.0f);
}

void BadGuy::Ragdoll()
{
    CharacterBody::Ragdoll(m_ragdoll.Get(), m_baseCollider.Get());
}

void BadGuy::Defeated()
{
    Ragdoll();
    // One win per enemy: drowning after burning would run the level-complete sequence, and advance the level, twice.
    if (m_defeated)
        return;
    m_defeated = true;
    if (GameplayScenes::InMainScene())
        if (GameManager* manager = GameManager::Instance())
            manager->StartDelayedLevelComplete();
}

void BadGuy::Update()
{
    if (platform::Input::GetKeyDown(platform::KeyCode::A))
    {
        Ragdoll();
    }
    else if (platform::Input::GetKeyDown(platform::KeyCode::S))
    {
        if (RagdollController* ragdoll = m_ragdoll.Get())
            ragdoll->ResetRagdoll();
        if (platform::Collider* base = m_baseCollider.Get())
            base->SetEnabled(true);
    }
}

platform::Routine BadGuy::DrowningCoroutine()
{
    while (m_drowningTimer < DROWN_TIME)
    {
        if (m_drowning)
            m_drowningTimer += platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
    Defeated();
}

platform::Routine BadGuy::PollNearbyPersonsCoroutine()
{
    // Neither death nor the ragdoll stops the look-out: it keeps watching from the raycast point.
    for (;;)
    {
        if (platform::Node* point = m_raycastPoint.Get())
        {
            const Vector3 origin = point->Position();
            // A friendly head in clear view is a valid target here.
            platform::Node* target =
                CharacterLookout::Nearest(CharacterLookout::LookSideways(origin, m_personsLayer), origin);
            if (target)
            {
                platform::Log::Info("Walking towards: " + target->name);
                StartRoutine(WalkTowardsPosition(target->Position()));
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine BadGuy::WalkTowardsPosition(Vector3 pos)
{
    PlayAnimation(ANIM_ANIM_FRIENDLY_WALK);
    co_await CharacterLookout::Walk(platform::Weak<platform::Node>(&GetNode()), pos);
    PlayAnimation(ANIM_ANIM_FRIENDLY_IDLE);
    // A defeated enemy's body arriving must not lose the level its defeat has won.
    if (m_defeated)
        co_return;
    if (GameplayScenes::InMainScene())
        StartRoutine(DelayedResetLevelCoroutine());
}

platform::Routine BadGuy::DelayedResetLevelCoroutine()
{
    GameplayEvents::SendDisableInputEvent();
    co_await platform::WaitSeconds{GameManager::GAME_OVER_DELAY};
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_OVER, false);
    GameplayEvents::SendGameOverEvent();
}

PLATFORM_COMPONENT(BadGuy, FIELD(m_ragdoll), FIELD(m_headCollider), FIELD(m_animator), FIELD(m_raycastPoint),
                   FIELD(m_baseCollider));
