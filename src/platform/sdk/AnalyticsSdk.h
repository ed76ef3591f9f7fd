#pragma once

namespace platform
{
// Stand-in for the analytics SDK, which is outside the game: it only records and logs what it is asked.
class AnalyticsSdk
{
  public:
    static void Initialize();
    static bool IsInitialized()
    {
        return s_initialized;
    }
    static int InitializeCount()
    {
        return s_initializeCount;
    }
    static void ResetForTests();

  private:
    static inline bool s_initialized = false;
    static inline int s_initializeCount = 0;
};
} // namespace platform
