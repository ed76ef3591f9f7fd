#pragma once

namespace platform
{

// One entry of a step's contact report.
struct FluidContact
{
    // Solver-wide particle index, valid until the next step.
    int particle = 0;
    // The collider's id as set by the physics service (never 0 in a report).
    int colliderId = 0;
    // Gap between the particle's surface (its collision radius and the settings' contact skin) and the collider's
    // surface; zero or negative when touching.
    float distance = 0.0f;
};

} // namespace platform
