#include "Shadow.h"

#include "platform/data/ComponentRegistry.h"

#include <cmath>

namespace platform
{
Vector2 Outline::CopyOffset(int index) const
{
    // Corners at full distance and the sides between them, so thick outlines stay round.
    static constexpr float DIRS[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const auto& d = DIRS[static_cast<size_t>(index) % 8];
    Vector2 reach(std::fabs(m_effectDistance.x), std::fabs(m_effectDistance.y));
    return {d[0] * reach.x, d[1] * reach.y};
}

PLATFORM_COMPONENT(Shadow, FIELD(m_effectColor), FIELD(m_effectDistance), FIELD(m_useGraphicAlpha));
PLATFORM_COMPONENT(Outline, inherits<Shadow>());
} // namespace platform
