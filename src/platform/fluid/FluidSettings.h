#pragma once

#include <glm/vec2.hpp>

namespace platform
{

// Solver-wide numerical settings; the defaults suit the game's fixed step of 1/60 s.
struct FluidSettings
{
    // Collision radius of a particle.
    float particleRadius = 0.05f;
    // Rest distance between neighbouring particles; each particle stands for spacing^2 of fluid.
    float particleSpacing = 0.075f;
    // Smoothing radius as a multiple of the spacing.
    float kernelRatio = 2.2f;
    // Used when the solver steps without a physics world; with one, the world's gravity is used.
    glm::vec2 gravity{0.0f, -10.0f};
    // Gauss-Seidel sweeps of the pressure solve per step: at least the minimum, then until the mean
    // compression drops below the tolerance, at most the maximum.
    int minIterations = 2;
    int maxIterations = 8;
    float densityTolerance = 0.002f;
    // Sweeps after the move that take out the velocity left by the density correction.
    int relaxIterations = 2;
    // Share of last step's pressure the next step starts from.
    float warmStart = 0.95f;
    // Share of the remaining compression removed per step.
    float driftCorrection = 0.5f;
    // Penetration allowed at rest; keeps resting contacts steady and reports them as touching.
    float contactSlop = 0.005f;
    // Surface gap up to which a particle-collider pair is reported.
    float contactRange = 0.025f;
    // Particles are never faster than this (units/s).
    float maxSpeed = 60.0f;
    // Particles leaving this box are removed.
    glm::vec2 worldLower{-1000.0f, -1000.0f};
    glm::vec2 worldUpper{1000.0f, 1000.0f};
};

} // namespace platform
