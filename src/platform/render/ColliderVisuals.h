#pragma once

#include "FigureParams.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform
{
class Collider;
class Node;

// Gives a finished look to every collider of the level that carries no visual component of its own, from what
// the level's templates say it is:
// - layer "Door": a door (even as a trigger); other triggers are not drawn;
// - tag "Key": a pin with its handle at the end it slides out towards (the node's +y);
// - tag "Bomb": a bomb, drawn in its "Model" child's space so its animations show; it bursts into an explosion
//   flash when it loses its collider;
// - tag "Coin": a coin; tag "SpikeTrap": spikes pointing along the node's +y;
// - tags "Person" and "BadGuy": the limbs of a character by node name ("HeadBone" or "Head", "Torso", "Arm...",
//   "Leg..."), the enemy for "BadGuy", the heroine when the character's root is named like "Female"; limbs
//   handed to the ragdoll show a knocked-out face;
// - a node with a RockSpawner: a rock; other solids: walls when static, rocks when they move.
// Explicit ShapeRenderer and FigureRenderer components on a collider's node replace all of this.
class ColliderVisuals
{
  public:
    enum class Role
    {
        NONE,
        WALL,
        ROCK,
        PIN,
        BOMB,
        COIN,
        SPIKES,
        DOOR,
        FIGURE
    };

    ColliderVisuals();
    ~ColliderVisuals();
    ColliderVisuals(const ColliderVisuals&) = delete;
    ColliderVisuals& operator=(const ColliderVisuals&) = delete;

    // Brings the visuals in step with the colliders of the loaded scenes; once a frame, before drawing.
    void Sync();
    void Clear();
    size_t Count() const
    {
        return m_visuals.size();
    }

    static Role RoleOf(const Collider& collider);

    // Lets the game say who a character is from its own components (its root node is given); the first resolver
    // that answers wins, and without an answer the names decide.
    using LookResolver = std::optional<FigureLook> (*)(const Node& characterRoot);
    static void AddLookResolver(LookResolver resolver);
    static FigureLook LookOf(const Node& limb);

    class Visual;

  private:
    std::map<int, std::unique_ptr<Visual>> m_visuals; // by collider id
};
} // namespace platform
