#pragma once

#include "platform/scene/Component.h"

// Switches the global time scale between slow motion and normal speed; wired from designer event lists.
class SlowmoToggler final : public platform::Component
{
  public:
    static constexpr float SLOWMO_TIME_SCALE = 0.25f;

    void Slowmo(bool slowmo);
};
