#pragma once

#include "ColorOps.h"
#include "Drawable.h"
#include "platform/animation/ColorTarget.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform
{
// One body part of a character, drawn in its node's space so that it follows its node wherever the animation
// or the ragdoll puts it. A character is a head, a torso, two arms and two legs, each on its limb's node.
enum class FigurePart
{
    HEAD,   // a round head with hair and a face, centred on the node
    TORSO,  // a rounded body, centred on the node
    ARM,    // sleeve, forearm and hand, hanging from the node (the shoulder) along the node's -y
    LEG     // trousers and a shoe, hanging from the node (the hip) along the node's -y
};
PLATFORM_ENUM(FigurePart, {{"HEAD", FigurePart::HEAD},
                           {"TORSO", FigurePart::TORSO},
                           {"ARM", FigurePart::ARM},
                           {"LEG", FigurePart::LEG}})

// Who the figure is: the friendly characters or the enemy (a masked robber).
enum class FigureLook
{
    HERO,
    HEROINE,
    ENEMY
};
PLATFORM_ENUM(FigureLook, {{"HERO", FigureLook::HERO}, {"HEROINE", FigureLook::HEROINE}, {"ENEMY", FigureLook::ENEMY}})

enum class FigureExpression
{
    NORMAL,
    HAPPY,
    SCARED,
    ANGRY,
    DEAD
};
PLATFORM_ENUM(FigureExpression, {{"NORMAL", FigureExpression::NORMAL},
                                 {"HAPPY", FigureExpression::HAPPY},
                                 {"SCARED", FigureExpression::SCARED},
                                 {"ANGRY", FigureExpression::ANGRY},
                                 {"DEAD", FigureExpression::DEAD}})

// Draws one body part of a character. Sizes are world units before the node's scale; colours left unset
// (the default) take the look's palette. The colour a clip animates is a tint over every colour of the part
// (white leaves them as they are), so a burnt or frozen character can darken or pale.
class FigureRenderer final : public Component, public Drawable, public ColorTarget
{
public:
    FigurePart m_part = FigurePart::TORSO;
    FigureLook m_look = FigureLook::HERO;
    FigureExpression m_expression = FigureExpression::NORMAL;
    float m_length = 0.5f;  // arms and legs: joint to tip; torso: height
    float m_width = 0.3f;   // arms and legs: thickness; torso: width; head: diameter
    Vector2 m_offset{0.0f, 0.0f};  // moves the part in node space
    bool m_facingRight = true;     // where the face looks and the shoes point (before any mirroring of the node)
    Color m_skinColor = colors::AUTO;
    Color m_mainColor = colors::AUTO;       // shirt or dress
    Color m_secondaryColor = colors::AUTO;  // trousers
    Color m_hairColor = colors::AUTO;       // hair; the enemy's cap
    Color m_outlineColor = colors::AUTO;
    Color m_tint = Color::White();
    int m_sortingOrder = 0;

    void SetExpression(FigureExpression expression) { m_expression = expression; }
    // For designer event lists: "HAPPY", "SCARED"...; an unknown name is logged and ignored.
    void SetExpressionNamed(std::string name);

    Color SkinColor() const;
    Color MainColor() const;
    Color SecondaryColor() const;
    Color HairColor() const;
    Color OutlineColor() const;

    bool IsDrawn() const override { return IsActiveAndEnabled(); }
    int DrawOrder() const override { return m_sortingOrder; }
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;
    uint64_t LookKey(const ViewTransform& view) const override;

    Color GetColor() const override { return m_tint; }
    void SetColor(const Color& color) override { m_tint = color; }
};
}  // namespace platform
