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
    void Start() override;
    void Update() override;

  private:
    void Refresh();
    int m_shownLevel = -1;
};
