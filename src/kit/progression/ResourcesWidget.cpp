/*
 * Follows one named resource and shows it as a running figure. The manager's event sets a new
 * target, and a routine moves the shown figure toward it step by step. m_value and m_followValue
 * are the state both sides share, worked on by the CountingFigure helpers. ShowFigure is the one
 * place that writes the label.
 */
#include "ResourcesWidget.h"

#include "CountingFigure.h"
#include "ResourcesManager.h"

#include "platform/app/Log.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace VXGameplay
{
void ResourcesWidget::Awake()
{
    // Connected before Init, so if the resource is not registered yet, its later registration
    // still reaches this widget.
    Listen(
        ResourcesManager::ResourceValueChanged.Connect(platform::Bind(this, &ResourcesWidget::HandleResourceChanged)));
    Init();
    // The counting routine starts even when Init found no resource; it then has a target to follow
    // once the first event arrives.
    m_counting.Start(*this, [this] { return CountForever(); });
}

void ResourcesWidget::OnEnable()
{
    m_counting.Resume(*this);
}

void ResourcesWidget::Init()
{
    ResourcesManager* manager = ResourcesManager::Instance();
    if (!manager)
        return;
    if (!manager->IsRegistered(m_resource))
    {
        // Shown as soon as the resource registers: registration announces its value.
        platform::Log::Error("ResourcesWidget on '" + GetNode().Path() + "': resource \"" + m_resource +
                             "\" is not registered; register resources before their widgets exist");
        return;
    }
    // The value is taken over without animation, so the first display does not count up from 0.
    m_value = manager->GetResource(m_resource);
    SetValue(m_value, false);
}

void ResourcesWidget::HandleResourceChanged(const std::string& resource, std::int64_t newAmmount)
{
    // The event is shared by all resources, so changes to other names are dropped here.
    if (resource == m_resource)
        SetValue(newAmmount, true);
}

void ResourcesWidget::SetValue(std::int64_t newValue, bool animate)
{
    // Retarget works on the target and the followed value together and returns the figure to show
    // right now; CountForever does the rest.
    ShowFigure(CountingFigure::Retarget(m_value, m_followValue, newValue, animate));
}

// Runs for the life of the widget.
platform::Routine ResourcesWidget::CountForever()
{
    while (true)
    {
        // The label is rewritten only when Step reports a change, so a settled figure costs no
        // text update.
        if (CountingFigure::Step(m_value, m_followValue, m_valueInterpSpeed))
            ShowFigure(m_followValue);
        // The pause sets the pace along with m_valueInterpSpeed: at 0.03 seconds there are at most
        // about 33 steps a second.
        co_await platform::WaitSeconds{m_valueDelay};
    }
}

void ResourcesWidget::ShowFigure(std::int64_t figure)
{
    if (platform::Text* label = m_currentValue.Get())
        label->SetText(m_resourcePrefix + platform::TextFormat::Format("{0:n0}", figure) + m_resourceSuffix);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ResourcesWidget, FIELD(m_currentValue), FIELD(m_resource), FIELD(m_resourcePrefix),
                   FIELD(m_resourceSuffix), FIELD(m_valueInterpSpeed), FIELD(m_valueDelay), method("Init", &Self::Init))
