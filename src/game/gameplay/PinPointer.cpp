/*
 * Casts a ray from the camera through the mouse position and picks one hit in up to three passes:
 * a handle of a standing pin, else the first hit that is no pin sliding out, else the front of the
 * list. The choice is copied into the caller's hit, which stays untouched when the result is
 * false.
 */
#include "PinPointer.h"

#include "Key.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"

#include <vector>

namespace
{
const Key* PinOf(const platform::RaycastHit& hit)
{
    return hit.node ? hit.node->GetComponent<Key>() : nullptr;
}

// A hit whose node has no Key passes too, so it can win the second pass.
bool Standing(const platform::RaycastHit& hit)
{
    const Key* key = PinOf(hit);
    return !key || !key->IsRemoving();
}
} // namespace

bool PinPointer::Cast(const platform::Camera* camera, platform::LayerMask keyLayer, platform::RaycastHit& hit)
{
    if (!camera)
        return false;
    platform::Vector3 screenPoint = platform::Input::MousePosition();
    screenPoint.z = SCREEN_DEPTH;
    const platform::Ray ray = camera->ScreenPointToRay(screenPoint);
    const std::vector<platform::RaycastHit> hits = platform::Physics::RaycastAll(ray, MAX_DISTANCE, keyLayer.value);

    const platform::RaycastHit* best = nullptr;
    float bestDistance = 0.0f;
    for (const platform::RaycastHit& h : hits)
    {
        const Key* key = PinOf(h);
        if (!key || key->IsRemoving() || !key->IsHandle(h.collider))
            continue;
        // Only world x and y count; with handle centres 0.1 and 0.2 away, the first wins, and a
        // tie keeps the earlier hit.
        const platform::Vector3 centre = h.collider->GetBounds().center;
        const float distance = glm::length(platform::Vector2(h.point.x - centre.x, h.point.y - centre.y));
        if (!best || distance < bestDistance)
        {
            best = &h;
            bestDistance = distance;
        }
    }
    for (const platform::RaycastHit& h : hits)
        if (!best && Standing(h))
            best = &h;
    if (!best && !hits.empty())
        best = &hits.front();
    if (!best || !best->node)
        return false;
    hit = *best;
    return true;
}
