/*
 * Turns collisions and fluid contacts into either a blast or a defusal. Collisions call Explode
 * directly, lava starts a fuse routine that calls it later, and water sets a flag that
 * DrowningCoroutine turns into elapsed time until m_drowned blocks Explode. Explode latches
 * m_exploded, freezes the bomb and leaves the removal of the node to the callback of the explode
 * animation.
 */
#include "BombController.h"

#include "ExplosionEffectController.h"
#include "GameplayScenes.h"
#include "Person.h"
#include "SceneNodeExtensions.h"
#include "SolverFluidReport.h"

#include "core/Vovirare.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "haptics/HapticsAccess.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/time/Time.h"

#include <fmt/format.h>

#include <cmath>

void BombController::OnHit(platform::FluidSolver& solver, const ContactReport& contacts)
{
    SolverFluidReport report(solver, contacts);
    OnHit(report);
}

void BombController::Awake()
{
    WaterCollisionTrigger::Awake();
    m_bombLayer.value = platform::LayerMask::GetMask({"Bomb"});
    m_rigid = GetComponent<platform::Rigidbody>();
    m_collider = GetComponent<platform::Collider>();
    StartRoutine(DrowningCoroutine());
}

void BombController::FixedUpdate()
{
    if (platform::Rigidbody* rigid = m_rigid.Get())
        m_velocitySave = rigid->Velocity();
}

void BombController::Explode()
{
    // Repeated calls are normal: two touching bombs can each set off the other, and a lit fuse
    // still runs out after a collision has caused the blast.
    if (m_exploded || m_drowned)
        return;
    m_exploded = true;
    GameSounds::PlayEffect("Explosion");
    // The node stays in the scene while the animation plays, so it is made kinematic and loses its
    // collider to keep it from falling or touching anything more.
    if (platform::Rigidbody* rigid = m_rigid.Get())
        rigid->SetIsKinematic(true);
    if (platform::Collider* collider = m_collider.Get())
        collider->SetEnabled(false);
    if (auto* effect =
            VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<ExplosionEffectController>(GetNode()))
        effect->Explode(GetNode().Position());
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->PlayAnimation(ANIM_ANIM_BOMB_EXPLODE, platform::Bind(this, &BombController::DestroyBomb), 0.0f, false,
                                0.0f);
    VXCore::Vovirare::Instance().Haptics().TriggerBurst(HAPTIC_BURST_AMOUNT, HAPTIC_BURST_GAP,
                                                        VXHaptics::Haptics::HapticType::MEDIUM, false);
}

void BombController::DestroyBomb()
{
    platform::Destroy(&GetNode());
}

void BombController::BlowUp(platform::Node& touched)
{
    // Through the character's own death step, so that a second touch (a limb after the body) changes nothing.
    if (Person* person = VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<Person>(touched))
    {
        person->Die(DeathCause::BLOWN_UP);
        return;
    }
    if (!GameplayScenes::InMainScene())
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedGameOver(DeathCause::BLOWN_UP);
}

void BombController::OnCollisionEnter(const platform::Collision& collision)
{
    platform::Node* other = collision.node;
    if (!other)
        return;
    // Only the first matching case applies.
    if (other->CompareTag("Bomb"))
    {
        // A defused bomb still sets off a live one that it touches, although its own Explode call
        // below does nothing.
        if (BombController* otherBomb = other->GetComponent<BombController>())
            otherBomb->Explode();
        Explode();
    }
    else if (other->CompareTag("Coin"))
    {
        Explode();
    }
    else if (other->CompareTag("Person"))
    {
        Explode();
        // Even a defused bomb that does not go off loses the level by touching the character.
        BlowUp(*other);
    }
    else if (other->CompareTag("SpikeTrap"))
    {
        Explode();
        // Explode returns nothing, so m_drowned is checked to spare the trap from a defused bomb.
        // The parent of the touched node is destroyed, and the touched node goes with it.
        if (!m_drowned)
            if (platform::Node* trap = other->Parent())
                platform::Destroy(trap);
    }
    else if (std::abs(m_velocitySave.y) > EXPLODE_IMPACT_VELOCITY)
    {
        // The speed comes from the last FixedUpdate because the impact may already have changed
        // the body's velocity. The sign is dropped: -3.2 gives 3.2 and goes off, while exactly 3.0
        // does not.
        Explode();
        platform::Log::Info(fmt::format("{}", std::abs(m_velocitySave.y)));
    }
}

void BombController::OnHit(FluidReport& report)
{
    bool under = false;
    if (!m_exploded)
    {
        for (int i = 0; i < report.Count(); ++i)
        {
            platform::Collider* collider = report.TouchedCollider(i);
            if (!collider || !m_bombLayer.Contains(collider->GetNode().layer) || collider != m_collider.Get())
                continue;
            const FluidKind kind = report.KindOf(report.Particle(i));
            // The routine handle doubles as the mark of a lit fuse, so later lava cannot start a
            // second one. Report order decides within a step: if water comes before lava, the loop
            // stops at the water and the fuse is not lit by this report.
            if (!m_delayedExplodeCoroutine && kind == FluidKind::LAVA)
            {
                platform::Log::Info("Exploding");
                GameSounds::PlayEffect("BombFuse");
                m_delayedExplodeCoroutine = StartRoutine(DelayedExplodeCoroutine());
                under = false;
                break;
            }
            if (kind == FluidKind::WATER)
            {
                under = true;
                break;
            }
            // Lava after the fuse is lit changes nothing.
        }
    }
    // Reached on every report, with false when no water was found, when the fuse was just lit or
    // when the bomb has exploded.
    StoreDrowningFlag(under, m_drowning, m_drowningTimer);
}

platform::Routine BombController::DelayedExplodeCoroutine()
{
    co_await platform::WaitSeconds{FUSE_TIME};
    // Water does not stop the fuse routine. Defusing takes 0.1 s and can finish within the 0.2 s
    // fuse; Explode then finds m_drowned set and does nothing.
    Explode();
}

platform::Routine BombController::DrowningCoroutine()
{
    while (m_drowningTimer < DROWN_TIME)
    {
        // Contacts only set the flag and time is added per frame, so the number of touching
        // particles does not matter: at 0.02 s a frame, about five wet frames defuse the bomb.
        if (m_drowning)
            m_drowningTimer += platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
    // Nothing sets this back, and the routine ends here, so a defused bomb stays defused even when
    // it leaves the water.
    m_drowned = true;
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->PlayAnimation(ANIM_ANIM_BOMB_IDLE, {}, 0.0f, false, 0.0f);
}

PLATFORM_COMPONENT(BombController, FIELD(m_animator));
