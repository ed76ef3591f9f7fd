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
// Shows the bank balance as prefix + number + suffix and, when it changes, counts to the new figure in shrinking
// whole steps (a 1/m_valueInterpSpeed part of the gap per tick, at least one unit).
class CoinWidget final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    std::int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;     // seconds of scaled time between ticks
    std::int64_t m_value = 0;       // target: the latest balance received
    std::int64_t m_followValue = 0; // figure shown

    void SetValue(std::int64_t newValue, bool animate);
    void SetMoneyText();
    void HandleMoneyEarned(std::int64_t newAmmount);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override; // a widget shown again counts on

  private:
    platform::Routine CountForever();
    void ShowFigure(std::int64_t figure);

    WidgetLoop m_counting;
    bool m_figureChosen = false; // a figure has been set, by the bank's balance or by a caller
};
} // namespace VXGameplay
