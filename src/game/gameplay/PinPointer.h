#pragma once

#include "platform/data/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform
{
class Camera;
}

// The ray pins are picked and dragged with: from the camera through the pointer, against the "Key" layer only.
struct PinPointer
{
    static constexpr float SCREEN_DEPTH = 5.0f;  // depth of the screen point the ray passes through
    static constexpr float MAX_DISTANCE = 30.0f; // world units

    // The "Key" collider under the pointer; false without a camera or a hit. A pin's handle wins over any shaft
    // (the handle whose centre is nearest the pointer, when several are under it), and a pin that is sliding out
    // gives way to one that still stands; otherwise the first collider the ray meets counts.
    static bool Cast(const platform::Camera* camera, platform::LayerMask keyLayer, platform::RaycastHit& hit);
};
