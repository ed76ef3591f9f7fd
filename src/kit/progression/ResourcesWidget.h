#pragma once

#include "WidgetLoop.h"

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace platform
{
class Text;
}

namespace VXGameplay
{
// Shows one resource as prefix + "{0:n0}" + suffix and counts to each new value like the coin widget. The
// resource must be registered before the widget is created.
class ResourcesWidget final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    std::int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;

    void Init();
    void HandleResourceChanged(const std::string& resource, std::int64_t newAmmount);
    void SetValue(std::int64_t newValue, bool animate);

  protected:
    void Awake() override;
    void OnEnable() override; // a widget shown again counts on

  private:
    platform::Routine CountForever();
    void ShowFigure(std::int64_t figure);

    WidgetLoop m_counting;
};
} // namespace VXGameplay
