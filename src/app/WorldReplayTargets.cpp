// Lets replays tap things in the level by name ("PinTop", "Level/Pins/PinTop"): a pin at the centre of its handle,
// anything else at the centre of the bounds of the first active collider on a node of that name, as the main camera
// shows it.
#include "AppRegistration.h"

#include "game/gameplay/Key.h"
#include "platform/input/Replay.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

#include <optional>
#include <string>

namespace
{
std::optional<platform::Vector2> ResolveWorldTarget(const std::string& name)
{
    if (!platform::Engine::TryInstance())
        return std::nullopt;
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera)
        return std::nullopt;
    const auto onScreen = [camera](const platform::Collider& collider) {
        const platform::Vector3 screen = camera->WorldToScreenPoint(collider.GetBounds().center);
        return platform::Vector2(screen.x, screen.y);
    };
    // A player takes a pin by its ring.
    for (Key* key : platform::FindObjectsOfType<Key>())
    {
        const platform::Collider* handle = key->m_handle.Get();
        if (handle && handle->IsActiveAndEnabled() && key->GetNode().MatchesNameOrPath(name))
            return onScreen(*handle);
    }
    for (platform::Collider* collider : platform::FindObjectsOfType<platform::Collider>())
    {
        if (collider->IsActiveAndEnabled() && collider->GetNode().MatchesNameOrPath(name))
            return onScreen(*collider);
    }
    return std::nullopt;
}
} // namespace

void pinflow::AddWorldReplayTargets()
{
    platform::Replay::AddTargetResolver(&ResolveWorldTarget);
}
