#pragma once

#include <string>
#include <string_view>

namespace platform
{
// The current culture: how text is ordered for the person using the device. Main thread only.
class Culture
{
  public:
    // BCP 47 name ("en-US"); empty for the invariant culture. Taken from the environment's
    // locale (LC_ALL, LC_COLLATE, LANG) until set; "C" and "POSIX" mean invariant.
    static const std::string& CurrentName();
    static void SetCurrent(const std::string& name);

    // Culture-aware comparison of two UTF-8 strings: negative when a sorts first, 0 when equal, positive after.
    static int Compare(std::string_view a, std::string_view b);
};
} // namespace platform
