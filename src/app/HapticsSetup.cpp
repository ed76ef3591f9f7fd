#include "AppHooks.h"

#include "platform/haptics/HapticService.h"

namespace pinflow
{
namespace
{
// A player at the window may hold a game controller: haptic pulses rumble it. Headless runs leave SDL's
// controller service alone.
[[maybe_unused]] const bool s_registered = [] {
    AppHooks::Add(AppHooks::Stage::EngineCreated, [](const Options& options) {
        if (!options.headless)
            platform::HapticService::Instance().OpenGameControllers();
    });
    AppHooks::Add(AppHooks::Stage::AfterQuit,
                  [](const Options&) { platform::HapticService::Instance().CloseGameControllers(); });
    return true;
}();
} // namespace
} // namespace pinflow
