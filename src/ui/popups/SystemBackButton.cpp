#include "SystemBackButton.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace VXCore::UI
{
namespace
{
platform::Delegate<>& Listeners()
{
    static platform::Delegate<> s_listeners;
    return s_listeners;
}

// Turns the Escape key into back-button presses. Input-latched work runs by index, so a listener may open a pop-up
// (and so add modules) while it handles the press.
class BackButtonWatcher final : public platform::EngineModule
{
  public:
    void InputLatched() override
    {
        if (platform::Input::GetKeyDown(platform::KeyCode::Escape))
        {
            SystemBackButton::Press();
        }
    }
};

void EnsureWatcher()
{
    platform::Engine* engine = platform::Engine::TryInstance();
    if (engine && !engine->GetModule<BackButtonWatcher>())
    {
        engine->AddModule<BackButtonWatcher>();
    }
}
} // namespace

void SystemBackButton::Subscribe(platform::Callback<> callback)
{
    EnsureWatcher();
    Listeners().Subscribe(std::move(callback));
}

void SystemBackButton::Unsubscribe(const platform::Callback<>& callback)
{
    Listeners().Unsubscribe(callback);
}

platform::Connection SystemBackButton::Connect(platform::Callback<> callback)
{
    EnsureWatcher();
    return Listeners().Connect(std::move(callback));
}

std::size_t SystemBackButton::ListenerCount()
{
    return Listeners().Count();
}

void SystemBackButton::Press()
{
    Listeners().Raise();
}
} // namespace VXCore::UI
