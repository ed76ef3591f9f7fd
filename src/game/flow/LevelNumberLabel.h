#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>

// Shows the current level, 1-based, through a composite format ("Level {0}").
class LevelNumberLabel final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_text;
    std::string m_format = "Level {0}";

  protected:
    // From creation on, so the screen's first drawn frame already shows the level, not the template's text.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Refresh();
    int m_shownLevel = -1;
};
