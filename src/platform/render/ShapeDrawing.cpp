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
// A body's bevel (pixels): a share of its smaller side, at least a pixel, never a fat frame on a big shape.
constexpr float BEVEL_SHARE = 0.08f, MIN_BEVEL = 1.0f, MAX_BEVEL = 5.0f;
// The face sits up its bevel by this share, showing the darker rim below it.
constexpr float FACE_LIFT = 0.6f;
// The drop shadow: at least this far down, this dark, this soft.
constexpr float MIN_SHADOW_DROP = 2.0f, SHADOW_ALPHA = 0.22f, SHADOW_FEATHER = 2.0f;
// The top highlight: on shapes bigger than a few pixels, inset a little more than the bevel, over the top part of
// the face (a share of it, at least a few pixels), in a lighter tone.
constexpr float MIN_HIGHLIGHT_SHAPE = 6.0f, HIGHLIGHT_INSET = 1.9f, HIGHLIGHT_SHARE = 0.3f, HIGHLIGHT_BEVELS = 1.5f,
                MIN_HIGHLIGHT = 3.0f, HIGHLIGHT_LIGHTEN = 0.45f;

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
    float bevel = std::clamp(extent * BEVEL_SHARE, MIN_BEVEL, MAX_BEVEL);

    if (look.shadow)
    {
        PolygonOps::Offset(outlinePx, ow, work);
        PolygonOps::Translate(work, {0.0f, std::max(MIN_SHADOW_DROP, ow + bevel * FACE_LIFT)});
        p.FillConvex(work, {0.0f, 0.0f, 0.0f, SHADOW_ALPHA}, SHADOW_FEATHER);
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
    PolygonOps::Translate(work, {0.0f, -bevel * FACE_LIFT});
    if (look.gradient)
        p.FillConvexVertical(work, look.fill, look.bottom, 0.0f);
    else
        p.FillConvex(work, look.fill, 0.0f);

    if (look.highlight > 0.0f && extent > MIN_HIGHLIGHT_SHAPE)
    {
        PolygonOps::Offset(outlinePx, -bevel * HIGHLIGHT_INSET, work);
        Vector2 hmin, hmax;
        PolygonOps::Bounds(work, hmin, hmax);
        float cut =
            hmin.y + std::min((hmax.y - hmin.y) * HIGHLIGHT_SHARE, std::max(bevel * HIGHLIGHT_BEVELS, MIN_HIGHLIGHT));
        PolygonOps::ClipY(work, cut, true, clipped);
        p.FillConvex(clipped,
                     colors::WithAlpha(colors::Shade(look.fill, HIGHLIGHT_LIGHTEN), look.highlight * look.fill.a),
                     1.0f);
    }
}
} // namespace platform
