/*
 * Keeps two level labels and a fill bar in step with ExperienceManager. XPChanged only moves the
 * target m_value, and the loop started in Awake brings m_followValue toward it tick by tick. A
 * level-up goes through Init instead, which rewrites the labels and sets both values at once.
 */
#include "ExperienceWidget.h"

#include "ExperienceManager.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace VXGameplay
{
void ExperienceWidget::Awake()
{
    Listen(ExperienceManager::XPChanged.Connect(platform::Bind(this, &ExperienceWidget::HandleXPChanged)));
    Listen(ExperienceManager::LevelUp.Connect(platform::Bind(this, &ExperienceWidget::HandleLevelUp)));
    Init();
    m_sliding.Start(*this, [this] { return SlideForever(); });
}

void ExperienceWidget::OnEnable()
{
    m_sliding.Resume(*this);
}

void ExperienceWidget::Init()
{
    ExperienceManager* manager = ExperienceManager::Instance();
    if (!manager)
        return;
    const std::int32_t level = manager->Level();
    if (platform::Text* label = m_levelText.Get())
        label->SetText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    if (platform::Text* label = m_nextLevelText.Get())
        label->SetText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    m_value = manager->CurrentXPNormalized();
    SetValue(m_value, false);
}

void ExperienceWidget::SetValue(float newValue, bool animate)
{
    // A new target during a slide first jumps the bar to the old target: sliding from 0.2 to 0.4,
    // a change to 0.6 goes on from 0.4.
    if (!animate || !platform::math::Approximately(newValue, m_value))
        m_followValue = animate ? m_value : newValue;
    m_value = newValue;
    ShowFill(m_followValue);
}

void ExperienceWidget::HandleXPChanged(float obj)
{
    SetValue(obj, true);
}

void ExperienceWidget::HandleLevelUp(std::int32_t /*obj*/, std::int32_t /*reward*/)
{
    // The XPChanged that follows a level-up carries the progress already shown here, so it starts
    // no slide.
    Init();
}

// Runs for the life of the widget.
platform::Routine ExperienceWidget::SlideForever()
{
    while (true)
    {
        float shown = m_value;
        const float gap = m_value - m_followValue;
        // With the defaults a gap of 0.4 moves 0.1 (a quarter), and one of 0.05 moves 0.02, since
        // a quarter is less than the step. A gap under the step, or a negative one, goes straight
        // to the target.
        if (!platform::math::Approximately(m_followValue, m_value) && gap >= m_stepValue)
            shown = m_followValue + std::max(gap / static_cast<float>(std::max(m_valueInterpSpeed, 1)), m_stepValue);
        m_followValue = shown;
        ShowFill(m_followValue);
        co_await platform::WaitSeconds{m_valueDelay};
    }
}

void ExperienceWidget::ShowFill(float fill)
{
    if (platform::Image* bar = m_progressImage.Get())
        bar->SetFillAmount(fill);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ExperienceWidget, FIELD(m_levelText), FIELD(m_nextLevelText), FIELD(m_progressImage),
                   FIELD(m_prefix), FIELD(m_suffix), FIELD(m_valueInterpSpeed), FIELD(m_valueDelay), FIELD(m_stepValue),
                   method("Init", &Self::Init))
