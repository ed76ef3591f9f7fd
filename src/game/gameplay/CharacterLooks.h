#pragma once

#include "game/flow/LevelOutcome.h"
#include "platform/math/Math.h"
#include "platform/render/FigureParams.h"

namespace platform
{
class Node;
}

// How a character shows what happens to it, on the parts of its figure (every FigureRenderer under it): the face and
// tint of each death, which way it looks, and the hug that ends a level won by meeting. Looks only: the rules that
// call for them live in the characters.
class CharacterLooks
{
  public:
    struct DeathLook
    {
        platform::FigureExpression face;
        platform::Color tint;
    };
    // Charred black by lava, pale and limp when drowned, sooty when blown up, knocked out by spikes or a catch.
    static DeathLook ForDeath(DeathCause cause);
    static void ShowDeath(platform::Node& character, DeathCause cause);
    // The face and the shoes turn to look right or left in the world; the limbs keep their places.
    static void Face(platform::Node& character, bool right);
    // A happy face and both arms reaching out to `partner`; the caller holds the character's animator still.
    static void Hug(platform::Node& character, const platform::Node& partner);

  private:
    // The first head part shows `face`; the other head parts (the animator's alternative faces) are hidden.
    static void ShowFace(platform::Node& character, platform::FigureExpression face);
};
