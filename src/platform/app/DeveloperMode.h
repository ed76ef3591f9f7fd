#pragma once

namespace platform
{
// Developer aids (debug lines, guide lines) are shown only in developer mode (`--developer`, or F1 in a window).
struct DeveloperMode
{
    static bool Enabled()
    {
        return s_enabled;
    }
    static void SetEnabled(bool enabled)
    {
        s_enabled = enabled;
    }

  private:
    static inline bool s_enabled = false;
};
} // namespace platform
