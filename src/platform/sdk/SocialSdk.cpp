/*
 * Keeps a static initialised flag that gates app activation: Init must come first, or the
 * activation is dropped with a warning and not counted.
 */
#include "SocialSdk.h"

#include "platform/app/Log.h"

namespace platform
{
void SocialSdk::Init(Callback<> onInitComplete)
{
    Log::Info(s_initialized ? "Social SDK: initialise (already initialised)" : "Social SDK: initialise");
    s_initialized = true;
    // The flag is already set, so the callback may call ActivateApp itself.
    if (onInitComplete)
        onInitComplete();
}

void SocialSdk::ActivateApp()
{
    if (!s_initialized)
    {
        Log::Warning("Social SDK: app activation before initialisation is ignored");
        return;
    }
    ++s_activationCount;
    Log::Info("Social SDK: app activation");
}

void SocialSdk::ResetForTests()
{
    s_initialized = false;
    s_activationCount = 0;
}
} // namespace platform
