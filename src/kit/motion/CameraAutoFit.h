#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// Letterboxes or pillarboxes the camera on its node so the game keeps one aspect ratio on every screen.
// The fit is computed once, before the first frame.
class CameraAutoFit final : public platform::Component
{
  public:
    static constexpr float TARGET_ASPECT = 0.56097174f; // width / height

    // Fits the camera on this node to the current screen.
    void Fit();

  protected:
    void Start() override
    {
        Fit();
    }
};
} // namespace VXGameplay
