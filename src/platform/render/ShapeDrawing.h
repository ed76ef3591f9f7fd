#pragma once

#include "Drawable.h"
#include "Painter.h"

#include <span>
#include <vector>

namespace platform
{
class Node;
class ViewTransform;

// Draws in one node's space: maps node points to pixels and paints the shared layered body
// (soft shadow, outline, darker rim, fill, top highlight) that gives shapes their finished look.
class ShapeDrawing
{
  public:
    ShapeDrawing(DrawContext& context, const Node& node);
    // Drawing in a space given by its local-to-world matrix (for things whose node is gone).
    ShapeDrawing(DrawContext& context, const Matrix4& toWorld);
    // The node's local-to-world matrix with its scale left out but its mirroring kept; with
    // ShapeParams::Scaled, shapes are drawn at their full size without stretching their patterns.
    static Matrix4 WithoutScale(const Node& node);
    // Adds to a look key what of the node's placement changes the drawing: its rotation, scale and mirroring as
    // pixels on the view (a move is left out).
    static void AddTransform(LookHash& hash, const Node& node, const ViewTransform& view);

    Painter& P() const
    {
        return m_context.painter;
    }
    float Time() const
    {
        return m_context.time;
    }
    Vector2 Px(Vector2 local) const;
    void ToPx(std::span<const Vector2> local, std::vector<Vector2>& out) const;
    // Node units to pixels (the node's scale and the view's zoom; uniform scale assumed).
    float PxLen(float nodeUnits) const
    {
        return nodeUnits * m_pixelsPerUnit;
    }
    float PixelsPerUnit() const
    {
        return m_pixelsPerUnit;
    }
    // World units to pixels, ignoring the node's scale (outline widths).
    float WorldPx(float worldUnits) const
    {
        return worldUnits * m_viewPixelsPerUnit;
    }
    // Direction of the node's +y in pixels (screen y grows downwards).
    Vector2 UpPx() const
    {
        return m_upPx;
    }
    Vector2 RightPx() const
    {
        return m_rightPx;
    }
    // Circle segments for a radius in node units.
    int Segments(float radiusNodeUnits) const;

    struct BodyLook
    {
        Color fill;
        Color outline;
        float outlineWidthPx = 2.0f;
        bool shadow = true;
        bool gradient = false;
        Color bottom;            // used with gradient
        float rim = 0.28f;       // how much darker the bottom rim is
        float highlight = 0.55f; // opacity of the top highlight
    };
    // Paints a convex outline given in pixels.
    void Body(std::span<const Vector2> outlinePx, const BodyLook& look);

    // Scratch lists, reused between shapes to avoid allocations per frame.
    std::vector<Vector2>& Scratch(int index);

  private:
    DrawContext& m_context;
    Matrix4 m_toWorld;
    float m_pixelsPerUnit = 1.0f;
    float m_viewPixelsPerUnit = 1.0f;
    Vector2 m_originPx{0.0f};
    Vector2 m_upPx{0, -1};
    Vector2 m_rightPx{1, 0};
};
} // namespace platform
