#pragma once

#include "SimplePaletteScriptable.h"

#include "core/SceneSingleton.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VXGameplay
{
// Cycles designer palettes by level: level i gets palette i modulo their number.
class SimplePaletteManager : public VXCore::SceneSingleton<SimplePaletteManager>
{
  public:
    std::vector<std::shared_ptr<SimplePaletteScriptable>> m_palettes;

    // Null (after logging) without palettes; a negative level counts back from the end of the cycle.
    virtual std::shared_ptr<SimplePaletteScriptable> GetPaletteForLevel(std::int32_t levelIndex) const;
};
} // namespace VXGameplay
