#pragma once

#include "platform/render/ColliderVisuals.h"

#include <optional>

// How the game's pieces look when their templates give them bare colliders, told to the engine as a look rule:
// - layer "Door": a door, even as a trigger; other triggers are not drawn;
// - tag "Key": a pin with its handle at the end it slides out towards (the node's +y);
// - tag "Bomb": a bomb, drawn in its "Model" child's space so its animations show, that bursts into a flash when it
//   loses its collider;
// - tag "Coin": a coin; tag "SpikeTrap": spikes pointing along the node's +y;
// - tags "Person" and "BadGuy": the limbs of a character by node name ("HeadBone" or "Head", "Torso", "Arm...",
//   "Leg..."), not its whole-body collider: the enemy for a BadGuy, the heroine for a female Person (or, without
//   one, a root named like "Female"), else the hero;
// - a RockSpawner's pieces: a crust of rock.
// Everything else is left to the engine (rocks that move, walls that do not).
struct GameColliderLooks
{
    // Adds the rule (and the game's shape styles it draws with must be there too: GameShapeStyles::Add).
    static void Add();
    static std::optional<platform::ColliderLook> LookOf(const platform::Collider& collider);
};
