#include "FluidPass.h"

#include "ViewTransform.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
float SmoothStep(float edge0, float edge1, float x)
{
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint32_t Pack(float r, float g, float b, float a)
{
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
} // namespace

FluidPass::~FluidPass()
{
    Release();
}

void FluidPass::Release()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_textureOwner = nullptr;
}

uint32_t FluidPass::CellColor(int cellX, int cellY) const
{
    int x = cellX + 1, y = cellY + 1;
    if (x < 0 || y < 0 || x >= m_gridWidth || y >= m_gridHeight)
        return 0;
    return m_pixels[static_cast<size_t>(y * m_gridWidth + x)];
}

void FluidPass::Resize(int width, int height)
{
    if (width == m_gridWidth && height == m_gridHeight)
        return;
    m_gridWidth = width;
    m_gridHeight = height;
    m_density.assign(static_cast<size_t>(MAX_LOOKS * width * height), 0.0f);
    m_pixels.assign(static_cast<size_t>(width * height), 0u);
    m_depth.assign(static_cast<size_t>(width * height), 0);
    m_glowWidth = width / 2 + 2;
    m_glowHeight = height / 2 + 2;
    m_glow.assign(static_cast<size_t>(m_glowWidth * m_glowHeight), 0.0f);
    Release();
}

int FluidPass::LookSlot(const Color& color, bool glows)
{
    for (int i = 0; i < m_lookCount; ++i)
        if (m_looks[static_cast<size_t>(i)].glows == glows && m_looks[static_cast<size_t>(i)].color == color)
            return i;
    if (m_lookCount < MAX_LOOKS)
    {
        m_looks[static_cast<size_t>(m_lookCount)] = {color, glows};
        return m_lookCount++;
    }
    return MAX_LOOKS - 1;
}

void FluidPass::Splat(float gx, float gy, float radiusCells, int slot)
{
    int x0 = std::max(0, static_cast<int>(std::floor(gx - radiusCells)));
    int x1 = std::min(m_gridWidth - 1, static_cast<int>(std::ceil(gx + radiusCells)));
    int y0 = std::max(0, static_cast<int>(std::floor(gy - radiusCells)));
    int y1 = std::min(m_gridHeight - 1, static_cast<int>(std::ceil(gy + radiusCells)));
    if (x0 > x1 || y0 > y1)
        return;
    m_minX = std::min(m_minX, x0);
    m_maxX = std::max(m_maxX, x1);
    m_minY = std::min(m_minY, y0);
    m_maxY = std::max(m_maxY, y1);
    float inv = 1.0f / (radiusCells * radiusCells);
    float* plane = m_density.data() + static_cast<size_t>(slot) * static_cast<size_t>(m_gridWidth * m_gridHeight);
    for (int y = y0; y <= y1; ++y)
    {
        float dy = static_cast<float>(y) - gy;
        float* row = plane + static_cast<size_t>(y * m_gridWidth);
        for (int x = x0; x <= x1; ++x)
        {
            float dx = static_cast<float>(x) - gx;
            float q = 1.0f - (dx * dx + dy * dy) * inv;
            if (q > 0.0f)
                row[x] += q * q;
        }
    }
}

void FluidPass::SplatGlow(float gx, float gy, float radiusCells)
{
    // The glow field has one cell per 2 x 2 cells of the density field.
    float hx = gx * 0.5f, hy = gy * 0.5f, r = radiusCells * 0.5f;
    int x0 = std::max(0, static_cast<int>(std::floor(hx - r)));
    int x1 = std::min(m_glowWidth - 1, static_cast<int>(std::ceil(hx + r)));
    int y0 = std::max(0, static_cast<int>(std::floor(hy - r)));
    int y1 = std::min(m_glowHeight - 1, static_cast<int>(std::ceil(hy + r)));
    if (x0 > x1 || y0 > y1)
        return;
    m_anyGlow = true;
    m_glowMinX = std::min(m_glowMinX, x0);
    m_glowMaxX = std::max(m_glowMaxX, x1);
    m_glowMinY = std::min(m_glowMinY, y0);
    m_glowMaxY = std::max(m_glowMaxY, y1);
    m_minX = std::max(0, std::min(m_minX, x0 * 2));
    m_maxX = std::min(m_gridWidth - 1, std::max(m_maxX, x1 * 2 + 1));
    m_minY = std::max(0, std::min(m_minY, y0 * 2));
    m_maxY = std::min(m_gridHeight - 1, std::max(m_maxY, y1 * 2 + 1));
    float inv = 1.0f / (r * r);
    for (int y = y0; y <= y1; ++y)
    {
        float dy = static_cast<float>(y) - hy;
        float* row = m_glow.data() + static_cast<size_t>(y * m_glowWidth);
        for (int x = x0; x <= x1; ++x)
        {
            float dx = static_cast<float>(x) - hx;
            float q = 1.0f - (dx * dx + dy * dy) * inv;
            if (q > 0.0f)
                row[x] += q * q;
        }
    }
}

void FluidPass::Smooth()
{
    // A binomial 1-4-6-4-1 kernel along rows, then along columns.
    static constexpr float K[5] = {1.0f / 16, 4.0f / 16, 6.0f / 16, 4.0f / 16, 1.0f / 16};
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    m_scratch.resize(static_cast<size_t>(std::max(m_gridWidth, m_gridHeight)));
    for (int k = 0; k < m_lookCount; ++k)
    {
        float* plane = m_density.data() + static_cast<size_t>(k) * cells;
        for (int y = m_minY; y <= m_maxY; ++y)
        {
            float* row = plane + static_cast<size_t>(y * m_gridWidth);
            for (int x = m_minX; x <= m_maxX; ++x)
            {
                float v = 0.0f;
                for (int t = -2; t <= 2; ++t)
                {
                    int xx = std::clamp(x + t, 0, m_gridWidth - 1);
                    v += K[t + 2] * row[xx];
                }
                m_scratch[static_cast<size_t>(x)] = v;
            }
            std::copy(m_scratch.begin() + m_minX, m_scratch.begin() + m_maxX + 1, row + m_minX);
        }
        for (int x = m_minX; x <= m_maxX; ++x)
        {
            for (int y = m_minY; y <= m_maxY; ++y)
            {
                float v = 0.0f;
                for (int t = -2; t <= 2; ++t)
                {
                    int yy = std::clamp(y + t, 0, m_gridHeight - 1);
                    v += K[t + 2] * plane[static_cast<size_t>(yy * m_gridWidth + x)];
                }
                m_scratch[static_cast<size_t>(y)] = v;
            }
            for (int y = m_minY; y <= m_maxY; ++y)
                plane[static_cast<size_t>(y * m_gridWidth + x)] = m_scratch[static_cast<size_t>(y)];
        }
    }
}

float FluidPass::GlowAt(int x, int y) const
{
    // Bilinear, so the coarse field has no steps.
    float fx = std::max(0.0f, static_cast<float>(x) * 0.5f), fy = std::max(0.0f, static_cast<float>(y) * 0.5f);
    int x0 = std::min(static_cast<int>(fx), m_glowWidth - 2), y0 = std::min(static_cast<int>(fy), m_glowHeight - 2);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float* row0 = m_glow.data() + static_cast<size_t>(y0 * m_glowWidth);
    const float* row1 = row0 + m_glowWidth;
    float top = row0[x0] + (row0[x0 + 1] - row0[x0]) * tx;
    float bottom = row1[x0] + (row1[x0 + 1] - row1[x0]) * tx;
    return top + (bottom - top) * ty;
}

void FluidPass::Shade(float time, float cellsPerUnit)
{
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    const Color hot{1.0f, 0.86f, 0.38f, 1.0f};
    const float band = 0.12f;
    const float unitsPerCell = cellsPerUnit > 0.0f ? 1.0f / cellsPerUnit : 0.0f;
    const Color emptyColor = m_looks[0].color;

    // Depth below the surface, counted down each column: it shades the liquid the same however dense it is.
    for (int x = m_minX; x <= m_maxX; ++x)
    {
        int run = 0;
        for (int y = m_minY; y <= m_maxY; ++y)
        {
            size_t i = static_cast<size_t>(y * m_gridWidth + x);
            float total = 0.0f;
            for (int k = 0; k < m_lookCount; ++k)
                total += m_density[static_cast<size_t>(k) * cells + i];
            run = total >= THRESHOLD ? run + 1 : 0;
            m_depth[i] = run;
        }
    }

    for (int y = m_minY; y <= m_maxY; ++y)
    {
        for (int x = m_minX; x <= m_maxX; ++x)
        {
            size_t i = static_cast<size_t>(y * m_gridWidth + x);
            float total = 0.0f, glow = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
            for (int k = 0; k < m_lookCount; ++k)
            {
                float dk = m_density[static_cast<size_t>(k) * cells + i];
                const Look& look = m_looks[static_cast<size_t>(k)];
                total += dk;
                r += dk * look.color.r;
                g += dk * look.color.g;
                b += dk * look.color.b;
                if (look.glows)
                    glow += dk;
            }
            float haloField = m_anyGlow ? GlowAt(x, y) : 0.0f;
            if (total <= 1e-4f && haloField <= 0.05f)
            {
                m_pixels[i] = Pack(emptyColor.r, emptyColor.g, emptyColor.b, 0.0f);
                continue;
            }
            float glowShare = 1.0f;
            if (total > 1e-4f)
            {
                r /= total;
                g /= total;
                b /= total;
                glowShare = glow / total;
            }
            else
            {
                // Only the halo reaches here: take the colour of the glowing kind.
                for (int k = 0; k < m_lookCount; ++k)
                    if (m_looks[static_cast<size_t>(k)].glows)
                    {
                        r = m_looks[static_cast<size_t>(k)].color.r;
                        g = m_looks[static_cast<size_t>(k)].color.g;
                        b = m_looks[static_cast<size_t>(k)].color.b;
                        break;
                    }
            }
            float alpha = SmoothStep(THRESHOLD - band, THRESHOLD + band, total);
            float depth = static_cast<float>(m_depth[i]) * unitsPerCell;
            // The rim: liquid here with little liquid a cell and a half above, read from the smooth field so a
            // sloping surface gets a smooth line rather than a staircase of cells.
            float above = 0.0f;
            if (y >= 2)
            {
                size_t j1 = i - static_cast<size_t>(m_gridWidth), j2 = j1 - static_cast<size_t>(m_gridWidth);
                for (int k = 0; k < m_lookCount; ++k)
                    above += 0.5f * (m_density[static_cast<size_t>(k) * cells + j1] +
                                     m_density[static_cast<size_t>(k) * cells + j2]);
            }
            float rim = alpha * (1.0f - SmoothStep(THRESHOLD * 0.6f, THRESHOLD * 1.6f, above));
            float edge = std::clamp(1.0f - (total - THRESHOLD) / 0.3f, 0.0f, 1.0f);
            float wx = static_cast<float>(x) * unitsPerCell, wy = static_cast<float>(y) * unitsPerCell;

            // Water: lighter near the top, darker deep down, slow bands of light, a bright rim on top.
            float deep = SmoothStep(0.15f, 2.4f, depth);
            float near = std::exp(-depth / 0.3f);
            float wave = std::sin(wx * 5.3f + time * 1.7f + 1.8f * std::sin(wy * 3.1f - time * 0.9f));
            float ripple = depth > 0.12f ? 0.07f * std::pow(std::max(wave, 0.0f), 6.0f) : 0.0f;
            float dark = 1.0f - 0.3f * deep;
            float wr = r * dark, wg = g * dark, wb = b * dark;
            float lift = std::min(1.0f, 0.2f * near + 0.6f * rim + 0.16f * edge + ripple);
            wr += (1.0f - wr) * lift;
            wg += (1.0f - wg) * lift;
            wb += (1.0f - wb) * lift;

            // Lava: a churning hot core under a cooler skin, a bright crust line on top.
            float churn = 0.5f + 0.5f * std::sin(wx * 3.7f + time * 0.8f + 1.6f * std::sin(wy * 2.9f - time * 0.55f)) *
                                     std::sin(wy * 4.3f + time * 0.6f + 1.3f * std::sin(wx * 2.3f + time * 0.45f));
            float heat = std::clamp(0.3f + 0.6f * churn * SmoothStep(0.0f, 0.3f, depth), 0.0f, 1.0f);
            float lr = r + (hot.r - r) * heat, lg = g + (hot.g - g) * heat, lb = b + (hot.b - b) * heat;
            float crust = 0.45f * rim;
            lr += (1.0f - lr) * crust;
            lg += (1.0f - lg) * crust * 0.8f;
            lb += (1.0f - lb) * crust * 0.4f;

            float bodyR = wr + (lr - wr) * glowShare;
            float bodyG = wg + (lg - wg) * glowShare;
            float bodyB = wb + (lb - wb) * glowShare;
            // Water lets what is under it show through a little; lava does not.
            float bodyA = alpha * (0.86f + 0.12f * glowShare);

            // The halo of glowing liquid shows round its surface.
            float haloA = 0.55f * SmoothStep(0.1f, 2.5f, haloField) * (1.0f - alpha);
            float outA = bodyA + haloA;
            float w = outA > 1e-4f ? bodyA / outA : 1.0f;
            float hr = r + (hot.r - r) * 0.35f, hg = g + (hot.g - g) * 0.35f, hb = b + (hot.b - b) * 0.35f;
            m_pixels[i] = Pack(bodyR * w + hr * (1.0f - w), bodyG * w + hg * (1.0f - w), bodyB * w + hb * (1.0f - w),
                               std::min(outA, 1.0f));
        }
    }
}

void FluidPass::Upscale(int px0, int py0, int px1, int py1)
{
    const float cell = static_cast<float>(CELL_PIXELS);
    auto taps = [&](int from, int to, int cells, std::vector<int>& index, std::vector<uint8_t>& weight) {
        index.resize(static_cast<size_t>(to - from));
        weight.resize(static_cast<size_t>(to - from));
        for (int p = from; p < to; ++p)
        {
            // Cell i's centre is at pixel (i - 0.5) * cell.
            float f = (static_cast<float>(p) + 0.5f) / cell + 0.5f;
            int i0 = std::clamp(static_cast<int>(std::floor(f)), 0, cells - 2);
            float t = std::clamp(f - static_cast<float>(i0), 0.0f, 1.0f);
            index[static_cast<size_t>(p - from)] = i0;
            weight[static_cast<size_t>(p - from)] = static_cast<uint8_t>(std::min(255.0f, t * 256.0f));
        }
    };
    taps(px0, px1, m_gridWidth, m_columnCell, m_columnWeight);
    taps(py0, py1, m_gridHeight, m_rowCell, m_rowWeight);
    // Colours are premultiplied for the blend and divided again after it, so clear cells add no dark fringe.
    m_premultiplied.resize(m_pixels.size() * 4);
    int cx0 = m_columnCell.front(), cx1 = m_columnCell.back() + 1, cy0 = m_rowCell.front(), cy1 = m_rowCell.back() + 1;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
        {
            size_t i = static_cast<size_t>(cy * m_gridWidth + cx);
            uint32_t c = m_pixels[i], a = c >> 24;
            uint32_t* out = m_premultiplied.data() + i * 4;
            out[0] = a;
            out[1] = ((c >> 16) & 0xFFu) * a;
            out[2] = ((c >> 8) & 0xFFu) * a;
            out[3] = (c & 0xFFu) * a;
        }
    // 1 / alpha in 16.16, so un-premultiplying costs a multiply.
    static const std::array<uint32_t, 256> INVERSE = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t a = 1; a < 256; ++a)
            table[a] = (65536u + a / 2) / a;
        return table;
    }();
    for (int y = py0; y < py1; ++y)
    {
        int cy = m_rowCell[static_cast<size_t>(y - py0)];
        uint32_t wy = m_rowWeight[static_cast<size_t>(y - py0)];
        const uint32_t* row0 = m_pixels.data() + static_cast<size_t>(cy * m_gridWidth);
        const uint32_t* row1 = row0 + m_gridWidth;
        const uint32_t* pre0 = m_premultiplied.data() + static_cast<size_t>(cy * m_gridWidth) * 4;
        const uint32_t* pre1 = pre0 + static_cast<size_t>(m_gridWidth) * 4;
        uint32_t* out = m_fullPixels.data() + static_cast<size_t>(y * m_fullWidth);
        for (int x = px0; x < px1; ++x)
        {
            int cx = m_columnCell[static_cast<size_t>(x - px0)];
            if (((row0[cx] | row0[cx + 1] | row1[cx] | row1[cx + 1]) >> 24) == 0)
            {
                out[x] = 0;
                continue;
            }
            uint32_t wx = m_columnWeight[static_cast<size_t>(x - px0)];
            const uint32_t* a = pre0 + cx * 4;
            const uint32_t* b = a + 4;
            const uint32_t* c = pre1 + cx * 4;
            const uint32_t* d = c + 4;
            uint32_t mix[4];
            for (int k = 0; k < 4; ++k)
            {
                // In 8.8 fixed point each step; the products stay inside 32 bits (255 * 255 * 256 * 256 / 256).
                uint32_t top = (a[k] * (256u - wx) + b[k] * wx) >> 8;
                uint32_t bottom = (c[k] * (256u - wx) + d[k] * wx) >> 8;
                mix[k] = (top * (256u - wy) + bottom * wy) >> 8;
            }
            uint32_t alpha = mix[0];
            if (alpha == 0)
            {
                out[x] = 0;
                continue;
            }
            uint32_t inv = INVERSE[alpha];
            auto channel = [&](uint32_t v) { return std::min(255u, (v * inv + 32768u) >> 16); };
            out[x] = (alpha << 24) | (channel(mix[1]) << 16) | (channel(mix[2]) << 8) | channel(mix[3]);
        }
    }
}

void FluidPass::Draw(Painter& painter, const ViewTransform& view, std::span<FluidDrawSource* const> sources, float time)
{
    const PixelRect& vp = view.Viewport();
    const float cell = static_cast<float>(CELL_PIXELS);
    Resize(static_cast<int>(std::ceil(vp.w / cell)) + 2, static_cast<int>(std::ceil(vp.h / cell)) + 2);
    int fullWidth = std::max(1, static_cast<int>(vp.w)), fullHeight = std::max(1, static_cast<int>(vp.h));
    if (fullWidth != m_fullWidth || fullHeight != m_fullHeight)
    {
        m_fullWidth = fullWidth;
        m_fullHeight = fullHeight;
        m_fullPixels.assign(static_cast<size_t>(fullWidth * fullHeight), 0u);
        Release();
    }
    m_lookCount = 0;
    m_minX = m_gridWidth;
    m_minY = m_gridHeight;
    m_maxX = m_maxY = -1;
    m_particlesDrawn = 0;
    m_anyGlow = false;
    m_glowMinX = m_glowWidth;
    m_glowMinY = m_glowHeight;
    m_glowMaxX = m_glowMaxY = -1;
    float cellsPerUnit = 0.0f;

    for (FluidDrawSource* source : sources)
    {
        int count = source->Count();
        if (count <= 0)
            continue;
        cellsPerUnit = view.PixelsPerUnit(source->FluidDepth()) / cell;
        float radiusCells = source->ParticleRadius() * INFLUENCE * cellsPerUnit;
        if (radiusCells < 0.5f)
            radiusCells = 0.5f;
        // Kinds are few; remember each one's slot instead of comparing colours per particle.
        std::array<int, 8> slotOfKind;
        slotOfKind.fill(-1);
        std::array<int, 8> glowsOfKind;
        glowsOfKind.fill(-1);
        for (int i = 0; i < count; ++i)
        {
            int kind = source->Kind(i);
            int slot;
            if (kind >= 0 && kind < static_cast<int>(slotOfKind.size()))
            {
                int& cached = slotOfKind[static_cast<size_t>(kind)];
                if (cached < 0)
                    cached = LookSlot(source->ColorOf(kind), source->Glows(kind));
                slot = cached;
            }
            else
            {
                slot = LookSlot(source->ColorOf(kind), source->Glows(kind));
            }
            Vector2 p = view.ToPixels(Vector3(source->Position(i), source->FluidDepth()));
            float gx = (p.x - vp.x) / cell + 0.5f;
            float gy = (p.y - vp.y) / cell + 0.5f;
            if (gx < -radiusCells || gy < -radiusCells || gx > static_cast<float>(m_gridWidth) + radiusCells ||
                gy > static_cast<float>(m_gridHeight) + radiusCells)
                continue;
            Splat(gx, gy, radiusCells, slot);
            bool glows;
            if (kind >= 0 && kind < static_cast<int>(glowsOfKind.size()))
            {
                int& cached = glowsOfKind[static_cast<size_t>(kind)];
                if (cached < 0)
                    cached = source->Glows(kind) ? 1 : 0;
                glows = cached == 1;
            }
            else
                glows = source->Glows(kind);
            if (glows)
                SplatGlow(gx, gy, radiusCells * GLOW_REACH);
            ++m_particlesDrawn;
        }
    }
    if (m_maxX < m_minX || m_maxY < m_minY)
        return;
    // A border of empty cells keeps the smoothing and the scaling from cutting the edge off.
    m_minX = std::max(0, m_minX - 3);
    m_minY = std::max(0, m_minY - 3);
    m_maxX = std::min(m_gridWidth - 1, m_maxX + 3);
    m_maxY = std::min(m_gridHeight - 1, m_maxY + 3);
    Smooth();
    Shade(time, cellsPerUnit);
    // Leave the fields empty for the next frame, touching only what was used.
    for (int y = m_glowMinY; y <= m_glowMaxY; ++y)
        std::fill_n(m_glow.begin() + static_cast<std::ptrdiff_t>(y * m_glowWidth + m_glowMinX),
                    m_glowMaxX - m_glowMinX + 1, 0.0f);
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    for (int k = 0; k < m_lookCount; ++k)
        for (int y = m_minY; y <= m_maxY; ++y)
            std::fill_n(m_density.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(k) * cells +
                                                                        static_cast<size_t>(y * m_gridWidth + m_minX)),
                        m_maxX - m_minX + 1, 0.0f);

    // The pixels the touched cells cover, within the view.
    int px0 = std::max(0, (m_minX - 1) * CELL_PIXELS), py0 = std::max(0, (m_minY - 1) * CELL_PIXELS);
    int px1 = std::min(static_cast<int>(vp.w), m_maxX * CELL_PIXELS),
        py1 = std::min(static_cast<int>(vp.h), m_maxY * CELL_PIXELS);
    if (px1 <= px0 || py1 <= py0)
        return;
    Upscale(px0, py0, px1, py1);

    SDL_Renderer* renderer = painter.Sdl();
    if (m_texture && m_textureOwner != renderer)
        Release();
    if (!m_texture)
    {
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_fullWidth,
                                      m_fullHeight);
        if (!m_texture)
            return;
        m_textureOwner = renderer;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect src{px0, py0, px1 - px0, py1 - py0};
    SDL_UpdateTexture(m_texture, &src, m_fullPixels.data() + static_cast<size_t>(py0 * m_fullWidth + px0),
                      m_fullWidth * 4);
    painter.DrawTexture(m_texture, &src,
                        {vp.x + static_cast<float>(px0), vp.y + static_cast<float>(py0), static_cast<float>(src.w),
                         static_cast<float>(src.h)});
}
} // namespace platform
