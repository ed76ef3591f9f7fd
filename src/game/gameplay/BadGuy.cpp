/*
 * Looks left and right every frame for a node on the Person layer and starts a single walk at the
 * first sighting. Reaching the target kills the Person found there, or loses the level directly
 * when there is none, while the enemy's own death completes the level. The level calls made here
 * happen only in the main scene.
 */
#include "BadGuy.h"

#include "CharacterLookout.h"
#include "GameplayScenes.h"
#include "Person.h"
#include "SceneNodeExtensions.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameSounds.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

void BadGuy::Awake()
{
    CharacterBody::Awake();
    m_personsLayer.value = platform::LayerMask::GetMask({"Person"});
    // Started as a behaviour and not a plain routine, so that Die stops the look-out.
    StartBehaviour(PollNearbyPersonsCoroutine());
}

void BadGuy::OnDied(DeathCause)
{
    if (!GameplayScenes::InMainScene())
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedLevelComplete();
}

void BadGuy::Arrived(platform::Node* target)
{
    // The ray may have hit a child node such as a limb, so the Person is searched for up the
    // parents too.
    Person* person =
        target ? VXGameplay::SceneNodeExtensions::GetComponentInSelfOrFirstParent<Person>(*target) : nullptr;
    if (person)
    {
        person->Die(DeathCause::CAUGHT);
        return;
    }
    // Something on the friendly layer that is no character (or is gone): the level is lost all the same.
    if (!GameplayScenes::InMainScene())
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->StartDelayedGameOver(DeathCause::CAUGHT);
}

platform::Routine BadGuy::PollNearbyPersonsCoroutine()
{
    for (;;)
    {
        if (platform::Node* point = m_raycastPoint.Get())
        {
            const platform::Vector3 origin = point->Position();
            // A friendly head in clear view is a valid target here.
            platform::Node* target =
                CharacterLookout::Nearest(CharacterLookout::LookSideways(origin, m_personsLayer), origin);
            if (target)
            {
                platform::Log::Info("Walking towards: " + target->name);
                GameSounds::PlayEffect("EnemyCry");
                WalkTowards(*target);
                // The look-out ends for good here; the walk keeps the position taken now.
                co_return;
            }
        }
        co_await platform::NextFrame{};
    }
}

PLATFORM_COMPONENT(BadGuy, inherits<CharacterBody>());
