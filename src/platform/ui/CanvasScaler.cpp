#include "CanvasScaler.h"

#include "platform/input/Input.h"

#include <algorithm>

#include <cmath>

namespace platform
{
float CanvasScaler::ScaleFactorFor(Vector2 screenPixels) const
{
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize)
        return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
    // A minimised window or a broken reference would give a zero or infinite canvas.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || m_referenceResolution.x <= 0.0f ||
        m_referenceResolution.y <= 0.0f)
        return 1.0f;
    const float widthRatio = screenPixels.x / m_referenceResolution.x;
    const float heightRatio = screenPixels.y / m_referenceResolution.y;
    switch (m_screenMatchMode)
    {
    case ScreenMatchMode::Expand:
        return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
        return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space makes a match of 0.5 treat halving and doubling alike.
    const float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    const float logScale = std::log2(widthRatio) * (1.0f - match) + std::log2(heightRatio) * match;
    return std::exp2(logScale);
}

float CanvasScaler::ScaleFactor() const
{
    return ScaleFactorFor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

PLATFORM_COMPONENT(CanvasScaler, FIELD(m_uiScaleMode), FIELD(m_referenceResolution), FIELD(m_screenMatchMode),
                   FIELD(m_matchWidthOrHeight), FIELD(m_scaleFactor));
} // namespace platform
