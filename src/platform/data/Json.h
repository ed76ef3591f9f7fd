#pragma once

#include <nlohmann/json.hpp>

namespace platform
{
// Keeps object keys in file order, so everything read from data iterates deterministically.
using Json = nlohmann::ordered_json;
} // namespace platform
