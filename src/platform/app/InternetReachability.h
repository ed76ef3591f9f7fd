#pragma once

#include <optional>

namespace platform
{
// Whether the device could reach the internet now: some network interface other than loopback is up and has an
// address. It says nothing about any one server. Tests fix the answer.
class InternetReachability
{
  public:
    static bool IsReachable();
    // nullopt returns to asking the system.
    static void SetOverride(std::optional<bool> reachable)
    {
        s_override = reachable;
    }

  private:
    static inline std::optional<bool> s_override;
};
} // namespace platform
