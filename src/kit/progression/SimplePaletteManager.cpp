/*
 * Picks a palette from the designer-filled list by wrapping the level index.
 */
#include "SimplePaletteManager.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
std::shared_ptr<SimplePaletteScriptable> SimplePaletteManager::GetPaletteForLevel(std::int32_t levelIndex) const
{
    const std::int64_t count = static_cast<std::int64_t>(m_palettes.size());
    if (count == 0)
    {
        platform::Log::Error("SimplePaletteManager on '" + GetNode().Path() + "' has no palettes");
        return nullptr;
    }
    // The C++ remainder keeps the sign of the level, so count is added before a second remainder:
    // with 3 palettes, -1 becomes 2 and 7 becomes 1.
    const std::int64_t index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<std::size_t>(index)];
}
} // namespace VXGameplay

PLATFORM_ASSET(VXGameplay::SimplePaletteScriptable)
PLATFORM_COMPONENT(VXGameplay::SimplePaletteManager, FIELD(m_palettes))
