#include "HapticService.h"

#include "HapticDevice.h"

#include "platform/app/Log.h"
#include "platform/time/Time.h"

#include <SDL.h>

namespace platform
{
namespace
{
// A key press on a phone is a brief, light tick; on a controller's two motors that is a short mixed rumble.
constexpr Uint16 KEY_PRESS_LOW_MOTOR = 0x3000;
constexpr Uint16 KEY_PRESS_HIGH_MOTOR = 0x7000;
constexpr Uint32 KEY_PRESS_MILLISECONDS = 30;
} // namespace

struct HapticService::Controllers
{
    bool open = false;
    SDL_GameController* current = nullptr;

    void Release()
    {
        // After SDL_Quit the controller is already gone; closing it again would touch freed memory.
        if (current && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            SDL_GameControllerClose(current);
        current = nullptr;
    }

    // The first connected game controller, reopened when the one in use was unplugged.
    SDL_GameController* First()
    {
        if (!open)
            return nullptr;
        // Picks up controllers plugged in or out since the last look, with or without a window's event loop.
        SDL_GameControllerUpdate();
        if (current && !SDL_GameControllerGetAttached(current))
            Release();
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i)
        {
            if (!SDL_IsGameController(i))
                continue;
            if (current &&
                SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(current)))
                return current;
            Release();
            current = SDL_GameControllerOpen(i);
            if (current)
                return current;
            Log::Warning(std::string("Haptics: game controller ") + std::to_string(i) +
                         " cannot be opened: " + SDL_GetError());
        }
        Release();
        return nullptr;
    }
};

HapticService& HapticService::Instance()
{
    static HapticService s_instance;
    return s_instance;
}

HapticService::HapticService() : m_controllers(std::make_unique<Controllers>())
{
}

HapticService::~HapticService()
{
    CloseGameControllers();
}

int HapticService::SystemMemoryMegabytes() const
{
    if (m_memoryOverride)
        return *m_memoryOverride;
    return HapticDevice::MemoryMegabytes();
}

bool HapticService::PerformHapticFeedback(std::int32_t feedbackConstant)
{
    if (feedbackConstant != VIRTUAL_KEY)
        return false;
    Pulse pulse;
    pulse.feedbackConstant = feedbackConstant;
    pulse.frame = Time::frameCount;
    pulse.gameTime = Time::time;
    pulse.realTime = Time::realtimeSinceStartup;
    pulse.rumbled = Rumble();
    // A phone's own motor plays it where no controller did.
    pulse.vibrated = !pulse.rumbled && HapticDevice::Vibrate(static_cast<int>(KEY_PRESS_MILLISECONDS));
    m_pulses.push_back(pulse);
    if (m_pulses.size() > RECORD_LIMIT)
        m_pulses.pop_front();
    ++m_pulseCount;
    return true;
}

void HapticService::ClearPulses()
{
    m_pulses.clear();
    m_pulseCount = 0;
}

bool HapticService::Rumble()
{
    SDL_GameController* controller = m_controllers->First();
    return controller &&
           SDL_GameControllerRumble(controller, KEY_PRESS_LOW_MOTOR, KEY_PRESS_HIGH_MOTOR, KEY_PRESS_MILLISECONDS) == 0;
}

bool HapticService::OpenGameControllers()
{
    if (m_controllers->open)
        return true;
    // Rumble is feedback for the player at the window; it must not stop because another window has focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        Log::Warning(std::string("Haptics: no game controllers: ") + SDL_GetError());
        return false;
    }
    m_controllers->open = true;
    return true;
}

void HapticService::CloseGameControllers()
{
    if (!m_controllers || !m_controllers->open)
        return;
    m_controllers->Release();
    m_controllers->open = false;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool HapticService::GameControllersOpen() const
{
    return m_controllers->open;
}

std::string HapticService::ActiveControllerName()
{
    SDL_GameController* controller = m_controllers->First();
    const char* name = controller ? SDL_GameControllerName(controller) : nullptr;
    return name ? name : "";
}
} // namespace platform
