#pragma once

#include <glm/vec2.hpp>

namespace platform
{

// Solver-wide numerical settings; the defaults suit the game's fixed step of 1/60 s.
struct FluidSettings
{
    // Collision radius of a particle against colliders; the contact report measures from this surface.
    float particleRadius = 0.05f;
    // Rest distance between neighbouring particles; each particle stands for spacing^2 of fluid.
    float particleSpacing = 0.075f;
    // Cell size of the neighbour search, as a multiple of the spacing; at least the separation's reach.
    float neighbourRatio = 1.5f;
    // Cell size of the pressure grid, as a multiple of the spacing: about ratio^2 particles per cell.
    float cellRatio = 2.0f;
    // Used when the solver steps without a physics world; with one, the world's gravity is used.
    glm::vec2 gravity{0.0f, -10.0f};
    // The pressure solve stops once no fluid cell is compressing or expanding faster than this (1/s), or after
    // the given number of iterations.
    float pressureTolerance = 0.02f;
    int maxPressureIterations = 200;
    // Share of a grid cell's excess density the pressure removes per step, so that volume lost to numerical drift
    // comes back over a few steps.
    float driftCorrection = 0.3f;
    // Gauss-Seidel sweeps keeping neighbouring particles apart, and the share of the overlap each removes.
    int separationIterations = 1;
    float separationStrength = 0.5f;
    // Penetration allowed at rest; keeps resting contacts steady.
    float contactSlop = 0.005f;
    // Reported distances are measured from a surface this far out from the collision radius: fluid at rest settles
    // a little off the walls it lies on, and should still count as touching them.
    float contactSkin = 0.03f;
    // Reported distance up to which a particle-collider pair is listed.
    float contactRange = 0.025f;
    // Particles are never faster than this (units/s).
    float maxSpeed = 40.0f;
    // Particles leaving this box are removed; a level may set a smaller one (FluidSimulation::SetBounds).
    glm::vec2 worldLower{-1000.0f, -1000.0f};
    glm::vec2 worldUpper{1000.0f, 1000.0f};
    // Particles beyond this count are not created.
    int maxParticles = 65536;
    // The pressure grid never holds more cells than this; wider fluid gets coarser cells.
    int maxGridCells = 1 << 20;
};

} // namespace platform
