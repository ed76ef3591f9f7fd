// Lets replays tap things in the level by name ("PinTop", "Level/Pins/PinTop"): the first active collider on a
// node of that name, at the centre of its bounds as the main camera shows it.
#include "AppRegistration.h"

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
    for (platform::Collider* collider : platform::FindObjectsOfType<platform::Collider>())
    {
        if (!collider->IsActiveAndEnabled() || !collider->GetNode().MatchesNameOrPath(name))
            continue;
        const platform::Vector3 screen = camera->WorldToScreenPoint(collider->GetBounds().center);
        return platform::Vector2(screen.x, screen.y);
    }
    return std::nullopt;
}
} // namespace

void pinflow::AddWorldReplayTargets()
{
    platform::Replay::AddTargetResolver(&ResolveWorldTarget);
}
