#pragma once

#include "LevelOutcome.h"

#include "platform/scene/Component.h"

#include <string>

namespace platform
{
class Text;
}

// The game-over screen's words for how the level was lost, read from the level's outcome when the screen appears:
// "Burned!", "Drowned!", "Caught!", "Spiked!", "Blown up!".
class DeathCauseLabel final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_text;

    // The words for a cause; "Try again!" when the cause is not known.
    static std::string Words(DeathCause cause);

  protected:
    void Awake() override;
};
