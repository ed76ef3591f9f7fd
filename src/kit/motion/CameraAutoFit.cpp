/*
 * Computes the camera's viewport rectangle, in fractions of the screen, from the ratio of the
 * screen's aspect to the target, and registers the component with Fit callable by name.
 */
#include "CameraAutoFit.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void CameraAutoFit::Fit()
{
    platform::Camera* camera = GetComponent<platform::Camera>();
    if (!camera)
    {
        platform::Log::Error("CameraAutoFit on \"" + GetNode().Path() + "\" has no camera");
        return;
    }
    // Without a real screen size the ratio would divide by zero or be meaningless, so the
    // rectangle stays as it was.
    if (platform::Screen::width <= 0 || platform::Screen::height <= 0)
        return;
    const float screenAspect =
        static_cast<float>(platform::Screen::width) / static_cast<float>(platform::Screen::height);
    // Below 1 the screen is narrower than the target. A 1080 x 2400 screen has aspect 0.45, so a
    // is about 0.802: the picture takes 80.2% of the height, with bars of about 9.9% above and
    // below.
    const float a = screenAspect / TARGET_ASPECT;
    auto& rect = camera->m_rect;
    if (a < 1.0f)
    {
        // Narrower than the target: equal bars above and below.
        rect = {0.0f, (1.0f - a) * 0.5f, 1.0f, a};
    }
    else
    {
        // Wider: equal bars left and right.
        rect = {(1.0f - 1.0f / a) * 0.5f, 0.0f, 1.0f / a, 1.0f};
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::CameraAutoFit, method("Fit", &Self::Fit))
