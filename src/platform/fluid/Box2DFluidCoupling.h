#pragma once

#include "FluidColliderSet.h"

class b2World;

namespace platform
{

// Reads every enabled fixture of a Box2D world into a collider set and hands the fluid's pushes back to the dynamic
// bodies. A fixture's user data pointer holds its collider id (0: not reported); sensor fixtures are reported but
// not collided with, nor are colliders that let the fluid through.
class Box2DFluidCoupling
{
  public:
    // Dynamic bodies are given the velocity the world's gravity will add over a step of dt, so that the fluid holds
    // up their weight in the same step.
    static void Gather(const b2World& world, float dt, FluidColliderSet& colliders);
    // Adds to each dynamic body the velocity change the fluid gave it.
    static void Apply(const FluidColliderSet& colliders);
};

} // namespace platform
