#include "Person.h"

#include "CharacterBody.h"
#include "CharacterLookout.h"
#include "GameplayScenes.h"
#include "SolverFluidReport.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameplayEvents.h"
#include "platform/app/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

using platform::Vector3;

void Person::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void Person::Awake()
{
    WaterCollisionTrigger::Awake();
    m_headCollisionLayer.value = platform::LayerMask::GetMask({"Person"});
    m_winConditionLayers.value = platform::LayerMask::GetMask({"Person", "Door"});
    StartRoutine(DrowningCoroutine());
    StartRoutine(LoseConditionsCoroutine());
    StartRoutine(CheckSpikeTrapCoroutine());
    if (m_sex == PersonType::MALE)
        StartRoutine(WinConditionCoroutine());
}

void Person::OnHit(FluidReport& report)
{
    bool under = false;
    switch (m_alive
                ? CharacterBody::FirstTouch(report, m_headCollisionLayer, m_headCollider.Get(), m_baseCollider.Get())
                : CharacterBody::FluidTouch::NONE)
    {
    case CharacterBody::FluidTouch::HEAD:
        // Any fluid at the head counts; the first deciding contact of the step wins.
        platform::Log::Info("Drowning");
        under = true;
        break;
    case CharacterBody::FluidTouch::LAVA_AT_BODY:
        m_alive = false;
        platform::Log::Info("Dead");
        Die();
        break;
    case CharacterBody::FluidTouch::NONE:
        break;
    }
    StoreDrowningFlag(under, m_drowning, m_drowningTimer);
}

void Person::EnableAndAddForce(const Vector3& force)
{
    if (RagdollController* ragdoll = m_ragdoll.Get())
        ragdoll->EnableAndAddForce(force);
    if (platform::Collider* base = m_baseCollider.Get())
        base->SetEnabled(false);
}

void Person::CoinHit()
{
    SetState(State::CHASE_COIN);
}

void Person::SetState(State state)
{
    m_state = state;
    if (state == State::CHASE_COIN)
        PlayAnimation(ANIM_ANIM_FIENDLY_WIN);
}

void Person::PlayAnimation(const std::string& name)
{
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->PlayAnimation(name, {}, 0.0f, false, 0.0f);
}

void Person::Ragdoll()
{
    CharacterBody::Ragdoll(m_ragdoll.Get(), m_baseCollider.Get());
}

void Person::Die()
{
    Ragdoll();
    // One failure per character: a second death path (spikes after drowning) would show the game-over screen again
    // and clean and rebuild the level twice.
    if (m_dead)
        return;
    m_dead = true;
    if (GameplayScenes::InMainScene())
        StartRoutine(DelayedResetLevelCoroutine());
}

void Person::Update()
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

void Person::OnCollisionEnter(const platform::Collision& collision)
{
    if (collision.node && collision.node->CompareTag("SpikeTrap"))
        Die();
}

platform::Routine Person::DrowningCoroutine()
{
    while (m_drowningTimer < DROWN_TIME)
    {
        if (m_drowning)
            m_drowningTimer += platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
    Die();
}

platform::Routine Person::CheckSpikeTrapCoroutine()
{
    for (;;)
    {
        platform::Node* headTop = m_headTop.Get();
        platform::RaycastHit hit;
        if (headTop && platform::Physics::Raycast(headTop->Position(), Vector3(0, 1, 0), hit) && hit.node)
        {
            // Measured to the spike trap's own position, not to where the ray met it.
            const float distance = platform::math::Distance(headTop->Position(), hit.node->Position());
            if (distance < SPIKE_REACH && hit.node->CompareTag("SpikeTrap"))
            {
                Ragdoll();
                if (GameplayScenes::InMainScene())
                    StartRoutine(DelayedResetLevelCoroutine());
                else
                    platform::Log::Info("Dead");
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine Person::LoseConditionsCoroutine()
{
    const platform::LayerMask badGuys{platform::LayerMask::GetMask({"BadGuy"})};
    for (;;)
    {
        if (platform::Node* point = m_raycastPoint.Get())
        {
            const auto seen = CharacterLookout::LookSideways(point->Position(), badGuys);
            if (seen[0] || seen[1])
            {
                PlayAnimation(ANIM_ANIM_FRIENDLY_SCARED);
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine Person::WinConditionCoroutine()
{
    float cooldown = 0.0f;
    for (;;)
    {
        cooldown += platform::Time::deltaTime;
        platform::Node* point = m_raycastPoint.Get();
        if (cooldown >= RAYCAST_FREQUENCY && point)
        {
            cooldown = 0.0f;
            const Vector3 origin = point->Position();
            platform::Node* target =
                CharacterLookout::Nearest(CharacterLookout::LookSideways(origin, m_winConditionLayers), origin);
            // Another character's head is no exit; the next look-out tries again.
            if (target && target->name != "Head")
            {
                platform::Log::Info("Walking towards: " + target->name);
                StartRoutine(WalkTowardsPosition(target->Position()));
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine Person::WalkTowardsPosition(Vector3 pos)
{
    PlayAnimation(ANIM_ANIM_FRIENDLY_WALK);
    co_await CharacterLookout::Walk(platform::Weak<platform::Node>(&GetNode()), pos);
    PlayAnimation(ANIM_ANIM_FRIENDLY_IDLE);
    // A character that died on the way has lost the level; its body arriving must not also win it. One that took a
    // coin on the way has won it already, and a second win would skip the next level.
    if (m_dead || m_state == State::CHASE_COIN)
        co_return;
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedLevelComplete();
}

platform::Routine Person::DelayedResetLevelCoroutine()
{
    GameplayEvents::SendDisableInputEvent();
    co_await platform::WaitSeconds{GameManager::GAME_OVER_DELAY};
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_OVER, false);
    GameplayEvents::SendGameOverEvent();
}

PLATFORM_COMPONENT(Person, FIELD(m_ragdoll), FIELD(m_headCollider), FIELD(m_animator), FIELD(m_raycastPoint),
                   FIELD(m_baseCollider), FIELD(m_sex), FIELD(m_headTop));
