#pragma once

#include "FigureParams.h"
#include "ShapeParams.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform
{
class Collider;

// What a collider that carries no visual component of its own is drawn as.
struct ColliderLook
{
    enum class Kind
    {
        NONE,
        SHAPE,
        FIGURE
    };
    Kind kind = Kind::NONE;

    // SHAPE: the style its outline is drawn in.
    ShapeStyle style = ShapeStyle::WALL;
    // SHAPE: drawn in the space of the collider node's child of this name when it has one, so that child's
    // animations show.
    std::string drawChild;
    // SHAPE: a flash of flame when the collider is switched off while its node stays active (an explosive going off).
    bool burstsWhenDisabled = false;
    // SHAPE, circles: drawn this many times larger with thin edges and no shadow of their own, so that many small
    // pieces read as one mass; 0 leaves them as they are.
    float massScale = 0.0f;

    // FIGURE: the limb the collider is and whose figure it belongs to.
    FigurePart part = FigurePart::TORSO;
    FigureLook look = FigureLook::PLAIN;
};

// Gives a finished look to every collider of the loaded scenes that carries no ShapeRenderer or FigureRenderer: the
// look rules the game adds say what each is (the first that answers wins); without an answer a trigger is not
// drawn, a moving solid is a rock and a static one a wall. Limbs handed to physics (a ragdoll) show a knocked-out
// face.
class ColliderVisuals
{
  public:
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

    // A rule reads a collider (its node's tag, layer, name, components) and answers with its look, or with
    // nothing to leave it to the next rule.
    using LookRule = std::optional<ColliderLook> (*)(const Collider& collider);
    static void AddLookRule(LookRule rule);
    static ColliderLook LookOf(const Collider& collider);

    class Visual;

  private:
    std::map<int, std::unique_ptr<Visual>> m_visuals; // by collider id
};
} // namespace platform
