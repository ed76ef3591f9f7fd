#pragma once

#include "ColorOps.h"
#include "Drawable.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
// One body part of a character, drawn in its node's space so that it follows its node wherever the animation
// or the ragdoll puts it. A character is a head, a torso, two arms and two legs, each on its limb's node.
enum class FigurePart
{
    HEAD,  // a round head with hair and a face, centred on the node
    TORSO, // a rounded body, centred on the node
    ARM,   // sleeve, forearm and hand, hanging from the node (the shoulder) along the node's -y
    LEG    // trousers and a shoe, hanging from the node (the hip) along the node's -y
};
PLATFORM_ENUM(FigurePart, {{"HEAD", FigurePart::HEAD},
                           {"TORSO", FigurePart::TORSO},
                           {"ARM", FigurePart::ARM},
                           {"LEG", FigurePart::LEG}})

// Who the figure is: one of the looks registered with FigureStyles, named in data files by its name. The engine's
// own is PLAIN (short hair, a shirt and trousers); a game adds its characters' looks.
struct FigureLook
{
    int id = 0;

    static const FigureLook PLAIN;

    bool operator==(const FigureLook& other) const = default;
};
inline constexpr FigureLook FigureLook::PLAIN{0};

template <> struct FieldCodec<FigureLook>
{
    static bool Read(const Json& j, FigureLook& out, LoadContext& ctx);
};

enum class FigureExpression
{
    NORMAL,
    HAPPY,
    SCARED,
    ANGRY,
    DEAD,        // crossed-out eyes
    DROWNED,     // eyes shut, mouth open in an "o", a last bubble rising
    KNOCKED_OUT, // spinning eyes and a wobbly mouth
};
PLATFORM_ENUM(FigureExpression, {{"NORMAL", FigureExpression::NORMAL},
                                 {"HAPPY", FigureExpression::HAPPY},
                                 {"SCARED", FigureExpression::SCARED},
                                 {"ANGRY", FigureExpression::ANGRY},
                                 {"DEAD", FigureExpression::DEAD},
                                 {"DROWNED", FigureExpression::DROWNED},
                                 {"KNOCKED_OUT", FigureExpression::KNOCKED_OUT}})

// How one body part looks. Sizes are world units before the node's scale; colours left unset (the default)
// take the look's palette. The tint multiplies every colour of the part (white leaves them as they are).
struct FigureParams
{
    FigurePart m_part = FigurePart::TORSO;
    FigureLook m_look = FigureLook::PLAIN;
    FigureExpression m_expression = FigureExpression::NORMAL;
    float m_length = 0.5f;        // arms and legs: joint to tip; torso: height
    float m_width = 0.3f;         // arms and legs: thickness; torso: width; head: diameter
    Vector2 m_offset{0.0f, 0.0f}; // arms and legs: the joint; head and torso: the centre; node space
    bool m_facingRight = true;    // where the face looks and the shoes point (before any mirroring of the node)
    Color m_skinColor = colors::AUTO;
    Color m_mainColor = colors::AUTO;      // shirt or dress
    Color m_secondaryColor = colors::AUTO; // trousers
    Color m_hairColor = colors::AUTO;      // hair, or the cap worn over it
    Color m_outlineColor = colors::AUTO;
    Color m_tint = Color::White();

    Color SkinColor() const;
    Color MainColor() const;
    Color SecondaryColor() const;
    Color HairColor() const;
    Color OutlineColor() const;
    void AddTo(LookHash& hash) const;
};
} // namespace platform
