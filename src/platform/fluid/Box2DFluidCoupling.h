#pragma once

#include "FluidColliderSet.h"

#include <box2d/b2_math.h>

#include <unordered_map>

class b2Body;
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
    // up their weight in the same step. A still body with soft colliders that code moves from step to step (a
    // limb an animation poses) sweeps over the step from its last pose to its new one, so that it nudges the fluid.
    void Gather(const b2World& world, float dt, FluidColliderSet& colliders);
    // Adds to each dynamic body the velocity change the fluid gave it.
    static void Apply(const FluidColliderSet& colliders);

  private:
    // Where each soft, non-simulated body stood at the last gather; looked up only, so the order never matters.
    std::unordered_map<const b2Body*, b2Transform> m_poses;
    std::unordered_map<const b2Body*, b2Transform> m_posesScratch;
};

} // namespace platform
