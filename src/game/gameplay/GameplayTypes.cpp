/*
 * Registers this layer's component types, its validation rule and its looks with the engine, once
 * per run. One list macro names the types and is expanded twice, first to declare the
 * registrations and then to call them, so the two cannot drift apart. RegisterGameplayTypes is the
 * way in: it registers the game flow layer first, then goes through the list, then adds the rule
 * and the looks. A new component needs its header included above and an entry in the list.
 */
#include "GameplayTypes.h"

#include "game/flow/GameFlowTypes.h"
#include "game/gameplay/BadGuy.h"
#include "game/gameplay/BombController.h"
#include "game/gameplay/CharacterBody.h"
#include "game/gameplay/CoinController.h"
#include "game/gameplay/DelayedFluidLoader.h"
#include "game/gameplay/EventPropagator.h"
#include "game/gameplay/ExecuteOnTrigger.h"
#include "game/gameplay/ExplosionEffectController.h"
#include "game/gameplay/FirstLevelHint.h"
#include "game/gameplay/FluidCollisionEvents.h"
#include "game/gameplay/FluidParticleCollisionEvents.h"
#include "game/gameplay/FluidSounds.h"
#include "game/gameplay/FollowObject.h"
#include "game/gameplay/GameColliderLooks.h"
#include "game/gameplay/GameFigureLooks.h"
#include "game/gameplay/GameplayValidation.h"
#include "game/gameplay/HintButton.h"
#include "game/gameplay/Key.h"
#include "game/gameplay/KillMePlease.h"
#include "game/gameplay/MatchBoxCollider.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/Person.h"
#include "game/gameplay/PlayerInputController.h"
#include "game/gameplay/PointingHand.h"
#include "game/gameplay/RagdollController.h"
#include "game/gameplay/RockSpawner.h"
#include "game/gameplay/SettleOnGround.h"
#include "game/gameplay/SlowmoToggler.h"
#include "game/gameplay/TemplatePainter.h"
#include "platform/data/ComponentRegistry.h"

#include <utility>

// Every type registered by a PLATFORM_COMPONENT or PLATFORM_ASSET in this layer's sources. A type left out is
// never registered; the layer's registration test compares this list with the sources.
#define GAMEPLAY_TYPES(X)                                                                                              \
    X(BadGuy)                                                                                                          \
    X(BombController)                                                                                                  \
    X(CharacterBody)                                                                                                   \
    X(CoinController)                                                                                                  \
    X(DelayedFluidLoader)                                                                                              \
    X(EventPropagator)                                                                                                 \
    X(VXGameplay::ExecuteOnTrigger)                                                                                    \
    X(ExplosionEffectController)                                                                                       \
    X(FirstLevelHint)                                                                                                  \
    X(HintButton)                                                                                                      \
    X(FluidCollisionEvents)                                                                                            \
    X(FluidParticleCollisionEvents)                                                                                    \
    X(FluidSounds)                                                                                                     \
    X(FollowObject)                                                                                                    \
    X(Key)                                                                                                             \
    X(VXGameplay::KillMePlease)                                                                                        \
    X(VXGameplay::MatchBoxCollider)                                                                                    \
    X(ObjectDisabler)                                                                                                  \
    X(Person)                                                                                                          \
    X(PlayerInputController)                                                                                           \
    X(PointingHand)                                                                                                    \
    X(RagdollController)                                                                                               \
    X(RockSpawner)                                                                                                     \
    X(SettleOnGround)                                                                                                  \
    X(SlowmoToggler)                                                                                                   \
    X(TemplatePainter)

// The first pass over the list stands at file scope, so the declarations are in place before the
// second pass inside the function uses them. Entries from the VXGameplay namespace carry their
// qualifier because the expansion happens outside that namespace.
GAMEPLAY_TYPES(PLATFORM_DECLARE_REGISTRATION)

void RegisterGameplayTypes()
{
    static bool s_registered = false;
    // The exchange sets the flag and returns its old value in one step: the first call gets false
    // and goes on, later calls get true and leave. Because the flag is set before the work starts,
    // a call made from within the registration also returns at once instead of recursing. The flag
    // is a plain bool, so the first call must not be made from two threads at the same time.
    if (std::exchange(s_registered, true))
        return;
    // The layers it links first: its types may build on theirs, and its data uses them.
    RegisterGameFlowTypes();
    // Needs the game flow types from the line before. The steps from here on have no check of
    // their own in this function against running twice; they rely on the flag above.
    GAMEPLAY_TYPES(PLATFORM_CALL_REGISTRATION)
    AddGameplayValidationRule();
    // The figure looks go in ahead of the collider rule, since that rule hands out the hero,
    // heroine and enemy looks, and their handles must be filled before it can be asked for one.
    GameFigureLooks::Add();
    GameColliderLooks::Add();
}
