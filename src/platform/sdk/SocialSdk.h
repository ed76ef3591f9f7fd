#pragma once

#include "platform/scene/Delegate.h"

namespace platform
{
// Stand-in for the social SDK, which is outside the game: initialising completes at once, and every request is
// recorded and logged. A completion callback whose target is gone by then is skipped.
class SocialSdk
{
  public:
    static void Init(Callback<> onInitComplete);
    static bool IsInitialized()
    {
        return s_initialized;
    }
    static void ActivateApp();

    static int ActivationCount()
    {
        return s_activationCount;
    }
    static void ResetForTests();

  private:
    static inline bool s_initialized = false;
    static inline int s_activationCount = 0;
};
} // namespace platform
