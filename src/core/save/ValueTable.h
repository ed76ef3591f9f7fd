#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace VXCore::SaveData
{
// A bucket's values by full key (key followed by sub-key), kept in key order so that written data is repeatable.
using ValueTable = std::map<std::string, nlohmann::json, std::less<>>;
} // namespace VXCore::SaveData
