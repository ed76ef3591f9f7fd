/*
 * Turns window sizes and normalised camera viewports into whole-pixel rectangles; both functions
 * are pure arithmetic on their arguments.
 */
#include "Letterbox.h"

#include <algorithm>

#include <cmath>

namespace platform
{
PixelRect Letterbox::FitAspect(int outerWidth, int outerHeight, float aspect)
{
    // The negated test also rejects a NaN aspect, and every rejected input gives an empty
    // rectangle.
    if (outerWidth <= 0 || outerHeight <= 0 || !(aspect > 0.0f))
        return {0, 0, 0, 0};
    float w = static_cast<float>(outerWidth);
    float h = static_cast<float>(outerHeight);
    // Exact fits keep every pixel; otherwise the short side is filled and the other centred.
    if (std::fabs(w / h - aspect) < 1e-4f)
        return {0, 0, w, h};
    if (w / h > aspect)
    {
        // 1920 x 1080 at 9/16 gives 607.5, rounded to 608, with its left edge at 656.
        float gw = std::max(1.0f, std::round(h * aspect));
        return {std::floor((w - gw) * 0.5f), 0, gw, h};
    }
    float gh = std::max(1.0f, std::round(w / aspect));
    return {0, std::floor((h - gh) * 0.5f), w, gh};
}

PixelRect Letterbox::ViewportPixels(const Camera::ViewportRect& rect, int areaWidth, int areaHeight)
{
    float aw = static_cast<float>(areaWidth);
    float ah = static_cast<float>(areaHeight);
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * aw;
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * aw;
    float yBottom = std::clamp(rect.y, 0.0f, 1.0f) * ah;
    float yTop = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * ah;
    float left = std::round(x0);
    float right = std::round(x1);
    // Edges are rounded, not sizes, so viewports sharing an edge meet without a gap; subtracting
    // from the height turns y downwards.
    float top = std::round(ah - yTop);
    float bottom = std::round(ah - yBottom);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}
} // namespace platform
