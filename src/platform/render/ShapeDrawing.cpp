#include "ShapeDrawing.h"

#include "ColorOps.h"
#include "PolygonOps.h"
#include "ViewTransform.h"

#include "platform/scene/Node.h"

#include <algorithm>

#include <array>
#include <cmath>

namespace platform
{
namespace
{
std::array<std::vector<Vector2>, 8>& ScratchLists()
{
    static std::array<std::vector<Vector2>, 8> lists;
    return lists;
}
} // namespace

ShapeDrawing::ShapeDrawing(DrawContext& context, const Node& node) : ShapeDrawing(context, node.LocalToWorldMatrix())
{
}

ShapeDrawing::ShapeDrawing(DrawContext& context, const Matrix4& toWorld) : m_context(context), m_toWorld(toWorld)
{
    m_originPx = Px({0, 0});
    Vector2 x = Px({1, 0}) - m_originPx;
    Vector2 y = Px({0, 1}) - m_originPx;
    float lx = std::sqrt(x.x * x.x + x.y * x.y);
    float ly = std::sqrt(y.x * y.x + y.y * y.y);
    m_pixelsPerUnit = std::sqrt(std::max(lx * ly, 1e-8f));
    m_rightPx = lx > 1e-6f ? x / lx : Vector2(1, 0);
    m_upPx = ly > 1e-6f ? y / ly : Vector2(0, -1);
    m_viewPixelsPerUnit = context.view.PixelsPerUnit(context.view.Depth(Vector3(toWorld[3])));
}

Matrix4 ShapeDrawing::WithoutScale(const Node& node)
{
    Vector3 scale = node.LossyScale();
    Vector3 mirror(scale.x < 0.0f ? -1.0f : 1.0f, scale.y < 0.0f ? -1.0f : 1.0f, 1.0f);
    return math::TRS(node.Position(), node.Rotation(), mirror);
}

void ShapeDrawing::AddTransform(LookHash& hash, const Node& node, const ViewTransform& view)
{
    Matrix4 m = node.LocalToWorldMatrix();
    Vector2 o = view.ToPixels(Vector3(m * Vector4(0, 0, 0, 1)));
    Vector2 x = view.ToPixels(Vector3(m * Vector4(1, 0, 0, 1))) - o;
    Vector2 y = view.ToPixels(Vector3(m * Vector4(0, 1, 0, 1))) - o;
    // Whole pixels decide where the image goes, so only the fraction of the origin is part of the look.
    Vector2 fraction = o - glm::floor(o);
    hash.Add(x).Add(y).Add(std::round(fraction.x * 4.0f)).Add(std::round(fraction.y * 4.0f));
}

Vector2 ShapeDrawing::Px(Vector2 local) const
{
    Vector4 w = m_toWorld * Vector4(local.x, local.y, 0.0f, 1.0f);
    return m_context.view.ToPixels(Vector3(w));
}

void ShapeDrawing::ToPx(std::span<const Vector2> local, std::vector<Vector2>& out) const
{
    out.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i)
        out[i] = Px(local[i]);
}

int ShapeDrawing::Segments(float radiusNodeUnits) const
{
    return Painter::SegmentsFor(PxLen(radiusNodeUnits));
}

std::vector<Vector2>& ShapeDrawing::Scratch(int index)
{
    return ScratchLists()[static_cast<size_t>(index) % 8];
}

void ShapeDrawing::Body(std::span<const Vector2> outlinePx, const BodyLook& look)
{
    if (outlinePx.size() < 3)
        return;
    Painter& p = P();
    std::vector<Vector2>& work = Scratch(6);
    std::vector<Vector2>& clipped = Scratch(7);
    float ow = std::max(look.outlineWidthPx, 0.0f);
    Vector2 min, max;
    PolygonOps::Bounds(outlinePx, min, max);
    float extent = std::min(max.x - min.x, max.y - min.y);
    float bevel = std::clamp(extent * 0.08f, 1.0f, 5.0f);

    if (look.shadow)
    {
        PolygonOps::Offset(outlinePx, ow, work);
        PolygonOps::Translate(work, {0.0f, std::max(2.0f, ow + bevel * 0.6f)});
        p.FillConvex(work, {0.0f, 0.0f, 0.0f, 0.22f}, 2.0f);
    }
    if (ow > 0.0f)
    {
        PolygonOps::Offset(outlinePx, ow, work);
        p.FillConvex(work, look.outline, 1.0f);
        p.FillConvex(outlinePx, colors::Shade(look.fill, -look.rim), 0.0f);
    }
    else
    {
        p.FillConvex(outlinePx, colors::Shade(look.fill, -look.rim), 1.0f);
    }
    PolygonOps::Offset(outlinePx, -bevel, work);
    PolygonOps::Translate(work, {0.0f, -bevel * 0.6f});
    if (look.gradient)
        p.FillConvexVertical(work, look.fill, look.bottom, 0.0f);
    else
        p.FillConvex(work, look.fill, 0.0f);

    if (look.highlight > 0.0f && extent > 6.0f)
    {
        PolygonOps::Offset(outlinePx, -bevel * 1.9f, work);
        Vector2 hmin, hmax;
        PolygonOps::Bounds(work, hmin, hmax);
        float cut = hmin.y + std::min((hmax.y - hmin.y) * 0.3f, std::max(bevel * 1.5f, 3.0f));
        PolygonOps::ClipY(work, cut, true, clipped);
        p.FillConvex(clipped, colors::WithAlpha(colors::Shade(look.fill, 0.45f), look.highlight * look.fill.a), 1.0f);
    }
}
} // namespace platform
