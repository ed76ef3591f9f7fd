#pragma once

#include <string>
#include <typeinfo>

namespace VXCore::Utils
{
// A type's full name written with points: "VXGameplay.ScenarioManager", or "GameManager" for a type outside any
// namespace.
std::string FullTypeName(const std::type_info& type);
} // namespace VXCore::Utils
