#include "AppHooks.h"
#include "AppRegistration.h"

#include "platform/haptics/HapticService.h"

namespace pinflow
{
// A player at the window may hold a game controller: haptic pulses rumble it. Headless runs leave SDL's
// controller service alone.
void AddGameControllerHooks()
{
    AppHooks::Add(AppHooks::Stage::EngineCreated, [](const Options& options) {
        if (!options.headless)
            platform::HapticService::Instance().OpenGameControllers();
    });
    AppHooks::Add(AppHooks::Stage::AfterQuit,
                  [](const Options&) { platform::HapticService::Instance().CloseGameControllers(); });
}
} // namespace pinflow
