/*
 * Runs the friendly character's reactions on top of CharacterBody. Waking starts look-outs that
 * run frame by frame, for enemies, for spikes overhead and, for a MALE, for an exit; each one ends
 * once it has acted. An enemy in view brings fright, spikes bring death, and an exit starts a walk
 * whose end Arrived handles. A death frightens the other characters and, in the main scene, asks
 * the game manager for a delayed game over; an arrival asks it for a delayed level completion.
 */
#include "Person.h"

#include "CharacterLookout.h"
#include "CharacterLooks.h"
#include "GameplayScenes.h"
#include "SceneNodeExtensions.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "game/flow/GameplayEvents.h"
#include "platform/app/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

using platform::Vector3;

void Person::Awake()
{
    CharacterBody::Awake();
    // Filled before the routines start, because the exit look-out casts its rays with this mask.
    m_winConditionLayers.value = platform::LayerMask::GetMask({"Person", "Door"});
    Listen(GameplayEvents::ConnectLevelComplete(platform::Bind(this, &Person::Gameplay_LevelComplete)));
    StartBehaviour(LoseConditionsCoroutine());
    StartBehaviour(CheckSpikeTrapCoroutine());
    // In a MALE and FEMALE pair only one side looks for the other, so one walks and the other is
    // met.
    if (m_sex == PersonType::MALE)
        StartBehaviour(WinConditionCoroutine());
}

void Person::HeadInFluid()
{
    platform::Log::Info("Drowning");
    // Fear while the fluid holds the head, until the end comes or the fluid goes.
    const VXCore::UI::UIAnimator* animator = m_animator.Get();
    // Comparing with the current animation keeps repeated calls from starting the same scare
    // again.
    if (IsAlive() && animator && animator->GetCurrentAnim() != ANIM_ANIM_FRIENDLY_SCARED)
        PlayAnimation(ANIM_ANIM_FRIENDLY_SCARED);
}

void Person::Gameplay_LevelComplete()
{
    if (IsAlive() && !m_hugging)
        PlayAnimation(ANIM_ANIM_FIENDLY_WIN);
}

void Person::HugWith(const Person& partner)
{
    if (!IsAlive())
        return;
    // From here on the flag keeps a cheer or a friend's death from starting an animation over the
    // hug, for which the animator is stopped below.
    m_hugging = true;
    if (VXCore::UI::UIAnimator* animator = m_animator.Get())
        animator->StopAnimator();
    CharacterLooks::Hug(GetNode(), partner.GetNode());
}

void Person::SeeFriendDie()
{
    if (IsAlive() && !m_hugging)
        PlayAnimation(ANIM_ANIM_FRIENDLY_SCARED);
}

void Person::OnDied(DeathCause cause)
{
    // Every other character is told; SeeFriendDie itself leaves out the dead and the hugging.
    for (Person* other : platform::FindObjectsOfType<Person>())
        if (other != this)
            other->SeeFriendDie();
    // Outside the main scene the others still take fright, but no game over is requested.
    if (!GameplayScenes::InMainScene())
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedGameOver(cause);
}

void Person::Arrived(platform::Node* target)
{
    if (target && target->layer == platform::LayerMask::NameToLayer("Door"))
        GameSounds::PlayEffect("DoorOpen");
    // Met another friendly character: the two hug.
    Person* partner =
        target ? VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<Person>(*target) : nullptr;
    // The target may be a child node of the partner, hence the search through its parents above. A
    // dead partner gets no hug, yet the level completion below is still requested.
    if (partner && partner != this && partner->IsAlive())
    {
        // Each call sets the flag and stops the animator of its own character only, so both sides
        // need one.
        HugWith(*partner);
        partner->HugWith(*this);
    }
    // No scene name is tested on this path. A level a coin has won already holds its outcome; the manager says so.
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedLevelComplete();
}

void Person::EnableAndAddForce(const Vector3& force)
{
    CharacterBody::EnableAndAddForce(force);
    Die(DeathCause::BLOWN_UP);
}

void Person::CoinHit()
{
    SetState(State::CHASE_COIN);
}

void Person::SetState(State state)
{
    // Any state is merely stored, except CHASE_COIN, which also starts the cheer.
    m_state = state;
    if (state == State::CHASE_COIN)
        PlayAnimation(ANIM_ANIM_FIENDLY_WIN);
}

void Person::OnCollisionEnter(const platform::Collision& collision)
{
    if (collision.node && collision.node->CompareTag("SpikeTrap"))
        Die(DeathCause::SPIKED);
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
            // A trap 0.3 above the head top kills, one at exactly 0.4 does not. Only the hit the
            // ray reported is tested in this frame.
            if (distance < SPIKE_REACH && hit.node->CompareTag("SpikeTrap"))
            {
                if (!GameplayScenes::InMainScene())
                    platform::Log::Info("Dead");
                Die(DeathCause::SPIKED);
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

// Nothing is lost in this routine: the first enemy seen on either side plays the scared animation,
// and the look-out ends for good.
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
        // RAYCAST_FREQUENCY is an interval in seconds of scaled time, not a rate. The cooldown
        // keeps growing while there is no ray point, so the look-out follows at once when one
        // appears after the interval.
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
                // The routine ends with the first exit chosen, so it never swaps the target for a
                // nearer one during the walk.
                WalkTowards(*target);
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

PLATFORM_COMPONENT(Person, inherits<CharacterBody>(), FIELD(m_sex), FIELD(m_headTop));
