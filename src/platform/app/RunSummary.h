#pragma once

#include "platform/data/Json.h"

#include <string>

namespace platform
{
// Values the game reports for the end-of-run summary line (`--summary`).
class RunSummary
{
  public:
    static void Set(const std::string& key, Json value);
    static void Increment(const std::string& key, long long by = 1);
    static const Json& Values();
    static void Clear();
};
} // namespace platform
