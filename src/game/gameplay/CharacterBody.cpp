/*
 * Takes a character from fluid contacts to a single death step. A report either sets the drowning
 * flag, which a per-frame routine turns into time, or kills at once through lava at the body; both
 * ways end in Die. Die latches m_alive, shows the death, stops the routines kept in m_behaviour
 * and then tells the derived class through OnDied. Derived classes add their routines with
 * StartBehaviour, and a finished walk comes back to them through Arrived.
 */
#include "CharacterBody.h"

#include "CharacterLookout.h"
#include "CharacterLooks.h"
#include "SolverFluidReport.h"

#include "game/flow/GameSounds.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

using platform::Vector3;

void CharacterBody::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void CharacterBody::Awake()
{
    WaterCollisionTrigger::Awake();
    // OwnLayer is virtual, so the mask is built here and not in a constructor, where the derived
    // override could not be reached yet.
    m_headCollisionLayer.value = platform::LayerMask::GetMask({OwnLayer()});
    StartRoutine(DrowningCoroutine());
}

void CharacterBody::OnHit(FluidReport& report)
{
    bool under = false;
    // Only the character's own colliders count; the first deciding contact of the step, in report order, wins.
    for (int i = 0; m_alive && i < report.Count(); ++i)
    {
        const platform::Collider* collider = report.TouchedCollider(i);
        if (!collider || !m_headCollisionLayer.Contains(collider->GetNode().layer))
            continue;
        // A head contact ends the scan, so lava at the body later in the same report does not burn
        // the character in this step.
        if (collider == m_headCollider.Get())
        {
            // Any fluid at the head counts.
            HeadInFluid();
            under = true;
            break;
        }
        if (collider == m_baseCollider.Get() && report.KindOf(report.Particle(i)) == FluidKind::LAVA)
        {
            platform::Log::Info(BurnedLine());
            Die(DeathCause::BURNED);
            break;
        }
        // Water at the body, and other characters' colliders, change nothing.
    }
    StoreDrowningFlag(under, m_drowning, m_drowningTimer);
}

// Leaves m_alive alone: being thrown is not dying, and the death needs its own call to Die.
void CharacterBody::EnableAndAddForce(const Vector3& force)
{
    if (RagdollController* ragdoll = m_ragdoll.Get())
        ragdoll->EnableAndAddForce(force);
    if (platform::Collider* base = m_baseCollider.Get())
        base->SetEnabled(false);
}

void CharacterBody::Die(DeathCause cause)
{
    if (!m_alive)
        return;
    // Latched before the calls below, so that a Die reached again from one of them returns at once
    // and the first cause is kept.
    m_alive = false;
    m_cause = cause;
    GameSounds::PlayEffect(DeathSound());
    Ragdoll();
    CharacterLooks::ShowDeath(GetNode(), cause);
    // A body does not walk on, look out or take the level anywhere once it has fallen.
    for (platform::RoutineHandle handle : m_behaviour)
        StopRoutine(handle);
    m_behaviour.clear();
    OnDied(cause);
}

void CharacterBody::StartBehaviour(platform::Routine routine)
{
    // Die has already emptied m_behaviour, so a routine started after it would never be stopped.
    if (!m_alive)
        return;
    m_behaviour.push_back(StartRoutine(std::move(routine)));
}

void CharacterBody::WalkTowards(platform::Node& target)
{
    StartBehaviour(WalkTowardsPosition(target.Position(), platform::Weak<platform::Node>(&target)));
}

void CharacterBody::PlayAnimation(const std::string& name)
{
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->PlayAnimation(name, {}, 0.0f, false, 0.0f);
}

void CharacterBody::Ragdoll()
{
    if (RagdollController* ragdoll = m_ragdoll.Get())
        ragdoll->EnableRagdoll();
    if (platform::Collider* base = m_baseCollider.Get())
        base->SetEnabled(false);
}

void CharacterBody::Update()
{
    // Neither key touches m_alive: A drops a living character without killing it, and S resets the
    // ragdoll of a dead one without reviving it.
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

platform::Routine CharacterBody::DrowningCoroutine()
{
    while (m_alive && m_drowningTimer < DROWN_TIME)
    {
        // The flag holds the answer of the last report between solver steps, while the time is
        // counted in frames.
        if (m_drowning)
            m_drowningTimer += platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
    // Also reached when another cause has ended the loop; Die then returns at its first check, so
    // that cause is not overwritten.
    Die(DeathCause::DROWNED);
}

platform::Routine CharacterBody::WalkTowardsPosition(Vector3 pos, platform::Weak<platform::Node> target)
{
    PlayAnimation(ANIM_ANIM_FRIENDLY_WALK);
    // Death during the walk stops this routine through m_behaviour, so Arrived is not called for a
    // dead character.
    co_await CharacterLookout::Walk(platform::Weak<platform::Node>(&GetNode()), pos);
    PlayAnimation(ANIM_ANIM_FRIENDLY_IDLE);
    Arrived(target.Get());
}

PLATFORM_COMPONENT(CharacterBody, FIELD(m_ragdoll), FIELD(m_headCollider), FIELD(m_animator), FIELD(m_raycastPoint),
                   FIELD(m_baseCollider));
