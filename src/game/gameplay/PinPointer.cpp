#include "PinPointer.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"

bool PinPointer::Cast(const platform::Camera* camera, platform::LayerMask keyLayer, platform::RaycastHit& hit)
{
    if (!camera)
        return false;
    platform::Vector3 screenPoint = platform::Input::MousePosition();
    screenPoint.z = SCREEN_DEPTH;
    const platform::Ray ray = camera->ScreenPointToRay(screenPoint);
    return platform::Physics::Raycast(ray, hit, MAX_DISTANCE, keyLayer.value) && hit.node;
}
