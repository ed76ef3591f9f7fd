/*
 * Converts between coordinate spaces for UI placement. World and screen points are first turned
 * into viewport fractions, and ViewportToCanvasPosition then does the shared last step to canvas
 * units. The random point goes the other way, from viewport to world.
 */
#include "CanvasPositioningExtensions.h"

#include "platform/app/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"

namespace VXGameplay
{
using platform::Vector3;

Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const platform::Canvas& canvas,
                                                              const Vector3& viewportPosition)
{
    // Moves the origin from the corner to the centre before scaling. On a 1080 x 1920 canvas,
    // (0.75, 0.25) becomes (0.25, -0.25) and then (270, -480). The depth is dropped.
    const Vector3 centred = viewportPosition - Vector3(0.5f, 0.5f, 0.0f);
    const platform::Vector2 size = canvas.Size();
    return Vector3(centred.x * size.x, centred.y * size.y, 0.0f);
}

Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const platform::Canvas& canvas, const Vector3& worldPosition,
                                                           const platform::Camera* camera)
{
    if (!camera)
        camera = platform::Camera::Main();
    if (!camera)
    {
        platform::Log::Error("CanvasPositioningExtensions.WorldToCanvasPosition: there is no camera");
        // This is also the position of the canvas centre, so the logged error is what tells a
        // failure from a real result.
        return Vector3(0.0f);
    }
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const platform::Canvas& canvas,
                                                            const Vector3& screenPosition)
{
    const float width = static_cast<float>(platform::Screen::width);
    const float height = static_cast<float>(platform::Screen::height);
    // Guards the divisions below while the screen has no size.
    if (width <= 0.0f || height <= 0.0f)
        return Vector3(0.0f);
    return ViewportToCanvasPosition(canvas, Vector3(screenPosition.x / width, screenPosition.y / height, 0.0f));
}

Vector3 CanvasPositioningExtensions::GetRandomVisableWorldPoint(float zPos)
{
    // x is drawn before y, so a seeded run gives the same points.
    const float x = platform::Random::Value();
    const float y = platform::Random::Value();
    // The camera is looked up after both draws, so a call without a camera still advances the
    // random sequence by the same two values.
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera)
    {
        platform::Log::Error("CanvasPositioningExtensions.GetRandomVisableWorldPoint: there is no main camera");
        return Vector3(0.0f, 0.0f, zPos);
    }
    Vector3 point = camera->ViewportToWorldPoint(Vector3(x, y, 0.0f));
    // Only z is replaced; x and y stay as they were computed for viewport depth 0.
    point.z = zPos;
    return point;
}
} // namespace VXGameplay
