#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform
{
// Sets the scale factor of the canvas on its node: fixed, or following the screen against a reference
// resolution designed for.
class CanvasScaler final : public Component
{
  public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight, // blend of the width and height ratios by `m_matchWidthOrHeight`
        Expand,             // the smaller ratio: the whole reference area stays visible
        Shrink              // the larger ratio: the reference area covers the screen
    };

    ScaleMode m_uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f; // 0 follows the width, 1 the height
    float m_scaleFactor = 1.0f;        // for ConstantPixelSize

    // Pixels per canvas unit for a screen of this size; 1 for sizes or resolutions that are not positive.
    float ScaleFactorFor(Vector2 screenPixels) const;
    float ScaleFactor() const; // for the current screen
};
PLATFORM_ENUM(CanvasScaler::ScaleMode, {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}})
PLATFORM_ENUM(CanvasScaler::ScreenMatchMode, {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                              {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                              {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}})
} // namespace platform
