/*
 * Turns a blast at a point into a fluid push, a throw of nearby bodies and the loss of a coin,
 * applied in that order by Explode. The flag m_canExplode gates it all: Explode clears it and a
 * routine begun in Start sets it again after the cooldown. The flag begins false, so no blast gets
 * through before Start has run. The fluid push outlasts the call in a routine of its own, while
 * the throw and the coin are dealt with at once.
 */
#include "ExplosionEffectController.h"

#include "BadGuy.h"
#include "Person.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

using platform::Vector3;

void ExplosionEffectController::Start()
{
    // The mask is ready before any blast needs it, because only the routine started next can open
    // the gate. Coins are left out, as DestroyCoins queries their layer itself.
    m_bombEffectLayers.value = platform::LayerMask::GetMask({"Person", "Bomb", "BadGuy"});
    StartRoutine(ExplosionEffectCDTimer());
}

platform::Routine ExplosionEffectController::ExplosionEffectCDTimer()
{
    for (;;)
    {
        if (!m_canExplode)
        {
            // Time is added once a frame, so the dead time ends on a frame boundary: at 0.03 s a
            // frame, the fourth addition reaches 0.12 and reopens the gate.
            m_explosionCooldownTimer += platform::Time::deltaTime;
            if (m_explosionCooldownTimer >= EXPLOSION_COOLDOWN)
            {
                m_canExplode = true;
                m_explosionCooldownTimer = 0.0f;
            }
        }
        co_await platform::NextFrame{};
    }
}

void ExplosionEffectController::Explode(const Vector3& point)
{
    // Blasts in dead time are dropped, not queued.
    if (!m_canExplode)
        return;
    platform::Log::Info("Exploded");
    // The gate closes before the effects run, so a blast set off by one of them is dropped instead
    // of nesting.
    m_canExplode = false;
    ApplyFluidForceFrom(point);
    ApplySphericalForceFrom(point);
    DestroyCoins(point);
}

void ExplosionEffectController::ApplyFluidForceFrom(const Vector3& point)
{
    if (platform::Component* zone = m_fluidForceObj.Get())
        zone->GetNode().SetPosition(point);
    // A leftover routine would switch the zone off too early for the new blast: with
    // FLUID_FORCE_TIME at 0.3 and blasts at 0 and 0.2 s, the zone would go off at 0.3 instead of
    // 0.5.
    if (m_fluidForceZoneCoroutine)
        StopRoutine(m_fluidForceZoneCoroutine);
    m_fluidForceZoneCoroutine = StartRoutine(ApplyFluidObjects());
}

platform::Routine ExplosionEffectController::ApplyFluidObjects()
{
    if (platform::Component* zone = m_fluidForceObj.Get())
        zone->SetEnabled(true);
    co_await platform::WaitSeconds{FLUID_FORCE_TIME};
    // The handle is resolved again because the zone may have been destroyed during the wait.
    if (platform::Component* zone = m_fluidForceObj.Get())
        zone->SetEnabled(false);
}

void ExplosionEffectController::ApplySphericalForceFrom(const Vector3& point)
{
    const auto reached = platform::Physics::OverlapSphere(point, EXPLOSION_RADIUS, m_bombEffectLayers.value);
    // Pushing a character disables its body collider; the weak handles see through anything removed meanwhile.
    std::vector<platform::Weak<platform::Collider>> colliders(reached.begin(), reached.end());
    for (const auto& weak : colliders)
    {
        platform::Collider* c = weak.Get();
        if (!c)
            continue;
        platform::Node& node = c->GetNode();
        const Vector3 dir = platform::math::Normalized(node.Position() - point);
        // Only what the blast reaches in a straight line is thrown.
        platform::RaycastHit hit;
        // The ray must report this very collider; a hit on anything else means that the target is
        // shielded.
        if (!platform::Physics::Raycast(point, dir, hit, EXPLOSION_RAY_LENGTH) || hit.collider != c)
            continue;
        // This is a velocity, not a force: a direction of (0.6, 0.8, 0) gives (12, 16, 0) units
        // per second.
        const Vector3 change = dir * EXPLOSION_VELOCITY_CHANGE;
        if (node.CompareTag("Person"))
        {
            if (Person* person = node.GetComponent<Person>())
                person->EnableAndAddForce(change);
        }
        else if (node.CompareTag("BadGuy"))
        {
            if (BadGuy* badGuy = node.GetComponent<BadGuy>())
                badGuy->EnableAndAddForce(change);
        }
        else if (platform::Rigidbody* body = c->AttachedRigidbody())
        {
            body->AddForce(change, platform::ForceMode::VELOCITY_CHANGE);
        }
        StartRoutine(DrawExplosionLineCoroutine(node.Position(), point));
    }
}

void ExplosionEffectController::DestroyCoins(const Vector3& point)
{
    const auto reached =
        platform::Physics::OverlapSphere(point, EXPLOSION_RADIUS, platform::LayerMask::GetMask({"Coin"}));
    for (platform::Collider* c : reached)
    {
        const Vector3 dir = c->GetNode().Position() - point;
        platform::RaycastHit hit;
        // The hit node is what gets tested and taken, not the collider from the overlap list, so
        // when one coin hides another the nearer one goes.
        if (!platform::Physics::Raycast(point, dir, hit, EXPLOSION_RAY_LENGTH) || !hit.node ||
            !hit.node->CompareTag("Coin"))
            continue;
        // Blasts take the coin's holder; at most one coin per blast.
        if (platform::Node* holder = hit.node->Parent())
            platform::Destroy(holder);
        return;
    }
}

// The end points are taken by value because the routine goes on after the caller's references and
// temporaries are gone.
platform::Routine ExplosionEffectController::DrawExplosionLineCoroutine(Vector3 start, Vector3 end)
{
    float elapsed = 0.0f;
    while (elapsed <= DEBUG_LINE_SECONDS)
    {
        platform::DebugDraw::DrawLine(start, end, platform::Color::Red());
        elapsed += platform::Time::deltaTime;
        co_await platform::NextFrame{};
    }
}

PLATFORM_COMPONENT(ExplosionEffectController, FIELD(m_fluidForceObj), FIELD(FLUID_FORCE_TIME));
