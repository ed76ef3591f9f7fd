#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <functional>

namespace VXGameplay
{
// A widget's display loop, meant to run for the widget's whole life. The engine ends a component's routines when
// its node goes inactive, so the widget resumes the loop from OnEnable: shown again, it counts on to the figure
// it was given while hidden instead of freezing on the old one.
class WidgetLoop
{
  public:
    using Make = std::function<platform::Routine()>;

    // Starts the loop for the first time.
    void Start(platform::Component& owner, Make make);
    // Starts it again if the node's deactivation ended it; nothing before Start.
    void Resume(platform::Component& owner);

  private:
    Make m_make;
    platform::RoutineHandle m_handle;
};
} // namespace VXGameplay
