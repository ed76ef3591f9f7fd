/*
 * Declares a component that is pure data: public fields with default values, three nested enums
 * that type some of them, and no methods. The initialisers are the values a newly created
 * component starts with. The PLATFORM_ENUM lists after the class pair each enumerator with a text
 * name, while the field list itself is registered in the source file.
 */
#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/data/LayerMask.h"
#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

// Settings of the level-editing tool that scatters object templates over surfaces, kept on a template. The tool
// is not part of the game; at run time this holds the values and does nothing.
class TemplatePainter final : public platform::Component
{
  public:
    // The numbers are written out and the underlying type is fixed at 32 bits, so reordering the
    // enumerators does not change their values.
    enum class HandleType : std::int32_t
    {
        CIRCLE = 0,
        CUBE = 1,
        SPHERE = 2
    };
    enum class SpawnOrigin : std::int32_t
    {
        CENTRE = 0,
        BOTTOM = 1
    };
    enum class RotationDirection : std::int32_t
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        RIGHT = 4,
        LEFT = 5
    };

    // Starts empty, as does randomWeights. Nothing in this class keeps the two lists at the same
    // length.
    std::vector<platform::TemplateRef> templatesToSpawn;
    std::vector<float> randomWeights;
    // A weak reference: it does not keep the node alive, so it has to be checked before use.
    platform::Weak<platform::Node> spawnParent;
    // Starts with every layer included, as does layersToCheckContact.
    platform::LayerMask mask{platform::LayerMask::EVERYTHING};
    platform::LayerMask layersToCheckContact{platform::LayerMask::EVERYTHING};
    bool snapYToSurface = false;
    float spawnTime = 0.1f;
    std::int32_t maxSpawnAttempts = 10;
    bool allowOverlap = false;
    bool rotateAlignToSurface = false;
    bool noContact = false;
    platform::Vector3 spawnOffset{0.0f};
    platform::Color handleColour = platform::Color::Red();
    HandleType handleType = HandleType::CIRCLE;
    SpawnOrigin spawnOrigin = SpawnOrigin::CENTRE;
    RotationDirection rotationDirection = RotationDirection::UP;
    bool spawnOnEdge = false;
    bool physicsOptions = false;
    bool contactOptions = false;
    bool editorOptions = true;
    bool spawnOptions = true;
    bool rotationOptions = false;
    bool info = false;
    std::int32_t maxIterations = 50;
    float size = 1.0f;
    float sizeIncrease = 0.1f;
    std::int32_t density = 1;
    bool randomRotEnabled = false;
    bool randomRotEnabledX = false;
    bool randomRotEnabledY = false;
    bool randomRotEnabledZ = false;
    // One pair per axis, both components starting at zero. The matching randomRotEnabled flags
    // also start false.
    platform::Vector2 randomRotationX{0.0f};
    platform::Vector2 randomRotationY{0.0f};
    platform::Vector2 randomRotationZ{0.0f};
    // Weak references again: the list does not own the nodes, and an entry can outlive the node it
    // refers to.
    std::vector<platform::Weak<platform::Node>> spawnedChildren;
};

// Text names for the enumerators. An enumerator added to one of the enums above needs its own pair
// here, and renaming a text breaks the match with data that uses the old one.
PLATFORM_ENUM(TemplatePainter::HandleType, {{"CIRCLE", TemplatePainter::HandleType::CIRCLE},
                                            {"CUBE", TemplatePainter::HandleType::CUBE},
                                            {"SPHERE", TemplatePainter::HandleType::SPHERE}})
PLATFORM_ENUM(TemplatePainter::SpawnOrigin,
              {{"CENTRE", TemplatePainter::SpawnOrigin::CENTRE}, {"BOTTOM", TemplatePainter::SpawnOrigin::BOTTOM}})
PLATFORM_ENUM(TemplatePainter::RotationDirection, {{"UP", TemplatePainter::RotationDirection::UP},
                                                   {"DOWN", TemplatePainter::RotationDirection::DOWN},
                                                   {"FORWARD", TemplatePainter::RotationDirection::FORWARD},
                                                   {"BACKWARD", TemplatePainter::RotationDirection::BACKWARD},
                                                   {"RIGHT", TemplatePainter::RotationDirection::RIGHT},
                                                   {"LEFT", TemplatePainter::RotationDirection::LEFT}})
