#pragma once

#include "platform/scene/Component.h"

namespace VXGameplay
{
// Starts the social and analytics SDKs and fixes the frame rate at 60; reports app activations to the social SDK.
class Analytics final : public platform::Component
{
  public:
    static constexpr int TARGET_FRAME_RATE = 60;

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnSocialInitComplete();
};
} // namespace VXGameplay
