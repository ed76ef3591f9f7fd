/*
 * Scan-converts triangles into horizontal runs of ARGB colours. Both Fill() overloads walk the
 * indices and hand Triangle() a callback, which either writes to a surface or stores fragments, so
 * coverage and colour are the same for both. Triangle() snaps the corners to integers, solves the
 * three edge inequalities for the first and last column of each row, then emits that run. Coverage
 * uses exact integer arithmetic, while colours use floats from the unsnapped positions. m_span is
 * scratch space shared by all calls on one object, so an object must not be used by two threads at
 * once.
 */
#include "TriangleFill.h"

#include "PixelBlend.h"

#include <algorithm>

#include <array>
#include <cmath>

namespace platform
{
namespace
{
// Positions are snapped to 1/256 pixel; pixel centres lie half a pixel in.
constexpr int64_t SUB = 256;
constexpr int64_t HALF = SUB / 2;
// Farther than this a position is clamped, so the edge products stay well inside 64 bits.
constexpr float MAX_COORDINATE = 1.0e6f;

// Integer division truncates toward zero, so negative values need their own branch: -5 / 256 would
// give 0, but this gives -(260 / 256) = -1.
int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t CeilDiv(int64_t a, int64_t b) // b > 0
{
    return -FloorDiv(-a, b);
}

int64_t Snap(float v)
{
    // A position of 1.5 becomes 384. With the clamp, coordinates stay within 2.56e8, so a product
    // of two differences is at most about 2.6e17.
    return static_cast<int64_t>(std::llround(std::clamp(v, -MAX_COORDINATE, MAX_COORDINATE) * static_cast<float>(SUB)));
}

uint32_t Pack(float r, float g, float b, float a)
{
    // The clamp matters because a plane evaluated at a pixel centre can land slightly outside the
    // range of the vertex colours.
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

// One edge from vertex i to vertex j: a pixel centre is inside when dx * (y - iy) - dy * (x - ix) >= bias.
struct Edge
{
    int64_t dx, dy, ix, iy, bias;
};

Edge MakeEdge(int64_t ix, int64_t iy, int64_t jx, int64_t jy)
{
    const int64_t dx = jx - ix, dy = jy - iy;
    // Of the two triangles sharing an edge, which run along it in opposite directions, exactly one takes the
    // pixels on it.
    const bool takesTies = dy < 0 || (dy == 0 && dx > 0);
    // Edge values are integers, so a bias of 1 turns "at least 0" into "greater than 0" and
    // excludes centres exactly on the edge.
    return {dx, dy, ix, iy, takesTies ? 0 : 1};
}
} // namespace

void TriangleFill::Fill(const SDL_Vertex* vertices, const int* indices, int indexCount, SDL_Surface* target,
                        const SDL_Rect& clip, float offsetX, float offsetY)
{
    if (!vertices || !indices || !target)
        return;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)
        return;
    SDL_Rect whole{0, 0, target->w, target->h}, area;
    // Cutting the clip down to the surface is what keeps every later pixel write in bounds.
    if (!SDL_IntersectRect(&clip, &whole, &area))
        return;
    auto blend = [target](int row, int first, const uint32_t* colors, int count, bool opaqueRun) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<size_t>(row) * static_cast<size_t>(target->pitch)) +
                    first;
        // An opaque run carries a single colour, so only colors[0] may be read here.
        if (opaqueRun)
            std::fill_n(out, count, colors[0]);
        else
            PixelBlend::Over(colors, out, count);
    };
    for (int i = 0; i + 2 < indexCount; i += 3)
        Triangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], area, offsetX, offsetY,
                 blend);
}

bool TriangleFill::Fill(const SDL_Vertex* vertices, const int* indices, int indexCount, FragmentLayers& layers,
                        float offsetX, float offsetY)
{
    if (!vertices || !indices)
        return false;
    const SDL_Rect area = layers.Area();
    bool complete = true;
    // Add() stands before the && so it still runs for the triangle's remaining rows after one has
    // failed. The loop below then stops before the next triangle, and fragments already stored
    // stay in the layers.
    auto keep = [&](int row, int first, const uint32_t* colors, int count, bool opaqueRun) {
        if (opaqueRun)
            layers.AddOpaque(row, first, colors[0], count);
        else
            complete = layers.Add(row, first, colors, count) && complete;
    };
    for (int i = 0; i + 2 < indexCount && complete; i += 3)
        Triangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], area, offsetX, offsetY,
                 keep);
    return complete;
}

template <class Spans>
void TriangleFill::Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& clip,
                            float offsetX, float offsetY, Spans&& spans)
{
    const SDL_Vertex* v[3] = {&a, &b, &c};
    int64_t x[3], y[3];
    for (int k = 0; k < 3; ++k)
    {
        x[k] = Snap(v[k]->position.x + offsetX);
        y[k] = Snap(v[k]->position.y + offsetY);
    }
    // The sign tells the winding and zero means the snapped corners are collinear, which covers
    // nothing. Corners (0,0), (256,0), (0,256) give 65536, already the wanted direction.
    int64_t doubleArea = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (doubleArea == 0)
        return;
    // Inside is where every edge function is positive: wind the triangle that way.
    if (doubleArea < 0)
    {
        // Vertex pointers and snapped coordinates swap together, so each colour stays with its
        // corner.
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
    }
    const Edge edges[3] = {MakeEdge(x[0], y[0], x[1], y[1]), MakeEdge(x[1], y[1], x[2], y[2]),
                           MakeEdge(x[2], y[2], x[0], y[0])};

    const int64_t top = std::min({y[0], y[1], y[2]}), bottom = std::max({y[0], y[1], y[2]});
    // Picks rows whose centres lie between top and bottom. A top of 300 gives ceil(172 / 256) =
    // row 1, centre 384; a bottom of 900 gives floor(772 / 256) = row 3, centre 896.
    const int firstRow = static_cast<int>(std::max<int64_t>(clip.y, CeilDiv(top - HALF, SUB)));
    const int lastRow = static_cast<int>(std::min<int64_t>(clip.y + clip.h - 1, FloorDiv(bottom - HALF, SUB)));
    if (firstRow > lastRow)
        return;

    // Colours as planes over the triangle, from the unsnapped positions.
    const float px[3] = {v[0]->position.x + offsetX, v[1]->position.x + offsetX, v[2]->position.x + offsetX};
    const float py[3] = {v[0]->position.y + offsetY, v[1]->position.y + offsetY, v[2]->position.y + offsetY};
    auto channels = [](const SDL_Color& col) {
        return std::array<float, 4>{static_cast<float>(col.r), static_cast<float>(col.g), static_cast<float>(col.b),
                                    static_cast<float>(col.a)};
    };
    const std::array<float, 4> c0 = channels(v[0]->color), c1 = channels(v[1]->color), c2 = channels(v[2]->color);
    const bool flat = c0 == c1 && c0 == c2;
    const float e1x = px[1] - px[0], e1y = py[1] - py[0], e2x = px[2] - px[0], e2y = py[2] - py[0];
    // This can be zero even though the snapped area is not. The gradients then stay zero and the
    // whole triangle takes the first vertex's colour.
    const float det = e1x * e2y - e2x * e1y;
    std::array<float, 4> ddx{}, ddy{};
    if (!flat && det != 0.0f)
        for (int k = 0; k < 4; ++k)
        {
            const float d1 = c1[static_cast<size_t>(k)] - c0[static_cast<size_t>(k)];
            const float d2 = c2[static_cast<size_t>(k)] - c0[static_cast<size_t>(k)];
            // Solves for the change per pixel in x and y. With edges (10,0) and (0,10) and a
            // channel of 0, 100, 0 at the corners, ddx is 100 * 10 / 100 = 10 and ddy is 0.
            ddx[static_cast<size_t>(k)] = (d1 * e2y - d2 * e1y) / det;
            ddy[static_cast<size_t>(k)] = (d2 * e1x - d1 * e2x) / det;
        }
    const uint32_t flatColor = Pack(c0[0], c0[1], c0[2], c0[3]);
    if (flat && (flatColor >> 24) == 0)
        return;

    const int left = clip.x, right = clip.x + clip.w - 1;
    for (int row = firstRow; row <= lastRow; ++row)
    {
        const int64_t centreY = row * SUB + HALF;
        int64_t lo = left, hi = right;
        bool empty = false;
        for (const Edge& e : edges)
        {
            // The edge function along this row: k - dy * (SUB * x + HALF).
            const int64_t k = e.dx * (centreY - e.iy) + e.dy * e.ix - e.bias;
            // A positive dy bounds the row on the right, a negative one on the left; a horizontal
            // edge accepts or rejects the whole row. For a vertical edge at x = 3.5 with dy = 256,
            // k is 229375 and hi becomes 196607 / 65536 = 2. The same edge with dy = -256 gives lo
            // = 3, so column 3, centred on it, belongs to one side only.
            if (e.dy > 0)
                hi = std::min(hi, FloorDiv(k - HALF * e.dy, SUB * e.dy));
            else if (e.dy < 0)
                lo = std::max(lo, CeilDiv(-k + HALF * e.dy, -SUB * e.dy));
            else if (k < 0)
                empty = true;
        }
        if (empty || lo > hi)
            continue;
        const int count = static_cast<int>(hi - lo + 1);
        if (flat && (flatColor >> 24) == 255)
        {
            spans(row, static_cast<int>(lo), &flatColor, count, true);
            continue;
        }
        // Resizing a member reuses its capacity, so rows rarely allocate.
        m_span.resize(static_cast<size_t>(count));
        if (flat)
            std::fill(m_span.begin(), m_span.end(), flatColor);
        else
        {
            // The colour is evaluated once at the first pixel's centre, relative to the first
            // vertex, then advanced by ddx for each column.
            const float sx = static_cast<float>(lo) + 0.5f - px[0], sy = static_cast<float>(row) + 0.5f - py[0];
            float r = c0[0] + ddx[0] * sx + ddy[0] * sy, g = c0[1] + ddx[1] * sx + ddy[1] * sy;
            float bl = c0[2] + ddx[2] * sx + ddy[2] * sy, al = c0[3] + ddx[3] * sx + ddy[3] * sy;
            for (int i = 0; i < count; ++i)
            {
                m_span[static_cast<size_t>(i)] = Pack(r, g, bl, al);
                r += ddx[0];
                g += ddx[1];
                bl += ddx[2];
                al += ddx[3];
            }
        }
        spans(row, static_cast<int>(lo), m_span.data(), count, false);
    }
}
} // namespace platform
