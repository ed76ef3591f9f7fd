#pragma once

#include "WidgetLoop.h"

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace platform
{
class Image;
class Text;
} // namespace platform

namespace VXGameplay
{
// Shows the level (1-based) and the next level framed by prefix and suffix, and an XP bar that slides up toward
// each new progress value (a quarter of the gap per tick by default, at least m_stepValue) and drops at once.
class ExperienceWidget final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_levelText;
    platform::Weak<platform::Text> m_nextLevelText;
    platform::Weak<platform::Image> m_progressImage;
    std::string m_prefix;
    std::string m_suffix;
    std::int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    float m_value = 0.0f;       // target fill
    float m_followValue = 0.0f; // fill shown

    void Init();
    void SetValue(float newValue, bool animate);
    void HandleXPChanged(float obj);
    void HandleLevelUp(std::int32_t obj, std::int32_t reward);

  protected:
    void Awake() override;
    void OnEnable() override; // a widget shown again slides on

  private:
    platform::Routine SlideForever();
    void ShowFill(float fill);

    WidgetLoop m_sliding;
};
} // namespace VXGameplay
