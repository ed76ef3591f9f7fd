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

    // The first "Key" collider under the pointer; false without a camera or a hit.
    static bool Cast(const platform::Camera* camera, platform::LayerMask keyLayer, platform::RaycastHit& hit);
};
