#pragma once

#include "platform/data/Asset.h"

namespace VXGameplay
{
// Designer asset type for a palette. The kit defines no fields: a game that uses palettes derives its own.
class SimplePaletteScriptable : public platform::Asset
{
};
} // namespace VXGameplay
