#pragma once

#include "platform/scene/Component.h"

// The back button (Escape) on a screen that has no other use for it opens the settings pop-up, as a pause menu
// does. With a pop-up open the press is the pop-up's, which closes.
class BackOpensSettings final : public platform::Component
{
  protected:
    void Awake() override;

  private:
    void BackButtonPressed();
};
