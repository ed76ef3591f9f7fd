#include "AppRegistration.h"

#include "game/gameplay/GameplayTypes.h"

#include <utility>

namespace pinflow
{
void RegisterEveryLayer()
{
    static bool s_registered = false;
    if (std::exchange(s_registered, true))
        return;
    // The game registers every layer it stands on first.
    RegisterGameplayTypes();
    AddPreferenceStoreHook();
    AddGameControllerHooks();
    AddWorldReplayTargets();
    AddStateHashHooks();
}
} // namespace pinflow
