#pragma once

#include "platform/scene/Component.h"

namespace VXUserInterface
{
// Base of every full-screen page on the screen stack.
class Screen : public platform::Component
{
  public:
    virtual void OnBackPressed();
    virtual void OnBlackClicked();
};
} // namespace VXUserInterface
