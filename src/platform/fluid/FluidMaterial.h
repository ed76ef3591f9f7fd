#pragma once

#include <glm/vec4.hpp>

namespace platform
{

// Per-kind settings of a fluid; every particle carries the index of its material.
struct FluidMaterial
{
    // Mass per unit area, in the same units as the rigid bodies' densities.
    float density = 1.0f;
    // Rate (1/s) at which the fluid's velocity evens out with its neighbourhood's and with the walls it flows along;
    // high values flow slowly and thickly.
    float viscosity = 1.0f;
    // Share of a particle's own velocity change kept from step to step, against the smooth flow of the grid around
    // it: near 1 splashes and swirls, lower values settle calmly.
    float liveliness = 0.9f;
    // Rate (1/s) at which particles take on the velocity of a surface they touch; high values stick and creep.
    float wallDrag = 0.0f;
    // Coulomb friction against colliders.
    float friction = 0.1f;
    // Colour the renderer draws the particles with (RGBA, 0..1).
    glm::vec4 colour{0.2f, 0.45f, 0.95f, 0.85f};
};

} // namespace platform
