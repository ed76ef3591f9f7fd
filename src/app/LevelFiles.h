#pragma once

#include <string>
#include <vector>

namespace pinflow
{
// Plays the scene files `paths` (kept outside the assets folder, such as the test levels under tests/) as the game's
// levels, in that order, instead of the shipped ones. False, with the reason, when a file cannot be added.
bool UseLevelFiles(const std::vector<std::string>& paths, std::string& error);
} // namespace pinflow
