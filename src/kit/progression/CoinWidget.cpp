#include "CoinWidget.h"

#include "CountingFigure.h"
#include "SimpleBank.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

#include <algorithm>

#include <limits>

namespace VXGameplay
{
void CoinWidget::Awake()
{
    // A widget made during a frame is drawn before its Start: it shows the balance from that first frame, unless
    // whoever made it has chosen the figure to start from already.
    if (!m_figureChosen)
        SetMoneyText();
}

void CoinWidget::Start()
{
    Listen(SimpleBank::MoneyValueChanged.Connect(platform::Bind(this, &CoinWidget::HandleMoneyEarned)));
    SetMoneyText();
    m_counting.Start(*this, [this] { return CountForever(); });
    m_valueInterpSpeed = std::clamp(m_valueInterpSpeed, 1, std::numeric_limits<std::int32_t>::max());
}

void CoinWidget::OnEnable()
{
    m_counting.Resume(*this);
}

void CoinWidget::SetValue(std::int64_t newValue, bool animate)
{
    m_figureChosen = true;
    ShowFigure(CountingFigure::Retarget(m_value, m_followValue, newValue, animate));
}

void CoinWidget::SetMoneyText()
{
    if (SimpleBank* bank = SimpleBank::Instance())
        SetValue(bank->Money(), false);
}

void CoinWidget::HandleMoneyEarned(std::int64_t newAmmount)
{
    SetValue(newAmmount, true);
}

// Runs for the life of the widget.
platform::Routine CoinWidget::CountForever()
{
    while (true)
    {
        if (CountingFigure::Step(m_value, m_followValue, m_valueInterpSpeed))
            ShowFigure(m_followValue);
        co_await platform::WaitSeconds{m_valueDelay};
    }
}

void CoinWidget::ShowFigure(std::int64_t figure)
{
    if (platform::Text* label = m_currentMoney.Get())
        label->SetText(m_currencyPrefix + std::to_string(figure) + m_currencySuffix);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::CoinWidget, FIELD(m_currentMoney), FIELD(m_currencyPrefix), FIELD(m_currencySuffix),
                   FIELD(m_valueInterpSpeed), FIELD(m_valueDelay), method("SetMoneyText", &Self::SetMoneyText))
