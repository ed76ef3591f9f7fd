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

// Glowing liquid heats towards this pale yellow; its halo takes a little of it.
constexpr Color HOT{1.0f, 0.86f, 0.38f, 1.0f};
constexpr float HALO_HEAT = 0.35f;
// The surface is soft over this much density either side of the threshold: an anti-aliased edge, not a blur.
constexpr float SURFACE_BAND = 0.12f;
// Cells with less density than this, and less halo than HALO_VISIBLE, stay clear.
constexpr float EMPTY_FIELD = 1e-4f, HALO_VISIBLE = 0.05f;
// The bright rim sits where the field a cell or two above falls from 1.6 to 0.6 of the threshold; the thin edge
// is the first EDGE_BAND of density past the threshold.
constexpr float RIM_LOW = 0.6f, RIM_HIGH = 1.6f, EDGE_BAND = 0.3f;
// Clear liquid lightens near the top, at the rim and the edge, and in the peaks of its slow light bands.
constexpr float RIPPLE_LIGHT = 0.07f, TOP_LIGHT = 0.2f, RIM_LIGHT = 0.6f, EDGE_LIGHT = 0.16f;
// Glowing liquid: a core between HEAT_BASE and HEAT_BASE + HEAT_RANGE hot, under a crust line that whitens red
// fully, green less and blue least, so it reads as yellow-white.
constexpr float HEAT_BASE = 0.3f, HEAT_RANGE = 0.6f, CRUST = 0.45f, CRUST_GREEN = 0.8f, CRUST_BLUE = 0.4f;
// A clear liquid lets a little of what is under it show; a glowing one almost none.
constexpr float CLEAR_OPACITY = 0.86f, GLOW_OPACITY_GAIN = 0.12f;
// The halo: at most this opaque, from a faint to a full field.
constexpr float HALO_ALPHA = 0.55f, HALO_FAINT = 0.1f, HALO_FULL = 2.5f;

// The binomial 1-4-6-4-1 kernel.
constexpr float K0 = 6.0f / 16, K1 = 4.0f / 16, K2 = 1.0f / 16;

// One row of the kernel along x for cells x0..x1, reading the edge cells again past the ends of the row.
void SmoothRow(const float* in, float* out, int x0, int x1, int width)
{
    auto at = [&](int x) { return in[std::clamp(x, 0, width - 1)]; };
    const int inner0 = std::max(x0, 2), inner1 = std::min(x1, width - 3);
    for (int x = x0; x < std::min(inner0, x1 + 1); ++x)
        out[x] = K0 * at(x) + K1 * (at(x - 1) + at(x + 1)) + K2 * (at(x - 2) + at(x + 2));
    for (int x = inner0; x <= inner1; ++x)
        out[x] = K0 * in[x] + K1 * (in[x - 1] + in[x + 1]) + K2 * (in[x - 2] + in[x + 2]);
    for (int x = std::max(inner1 + 1, inner0); x <= x1; ++x)
        out[x] = K0 * at(x) + K1 * (at(x - 1) + at(x + 1)) + K2 * (at(x - 2) + at(x + 2));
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
    const size_t cells = static_cast<size_t>(width * height);
    m_density.assign(MAX_LOOKS * cells, 0.0f);
    m_scratch.assign(cells, 0.0f);
    m_total.assign(cells, 0.0f);
    m_pixels.assign(cells, 0u);
    m_run.assign(static_cast<size_t>(width), 0);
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
            float q = std::max(0.0f, 1.0f - (dx * dx + dy * dy) * inv);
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
            float q = std::max(0.0f, 1.0f - (dx * dx + dy * dy) * inv);
            row[x] += q * q;
        }
    }
}

void FluidPass::SplatAll(const ViewTransform& view, std::span<FluidDrawSource* const> sources, float& cellsPerUnit)
{
    const PixelRect& vp = view.Viewport();
    const float cell = static_cast<float>(CELL_PIXELS);
    for (FluidDrawSource* source : sources)
    {
        int count = source->Count();
        if (count <= 0)
            continue;
        cellsPerUnit = view.PixelsPerUnit(source->FluidDepth()) / cell;
        float radiusCells = std::max(0.5f, source->ParticleRadius() * INFLUENCE * cellsPerUnit);
        // Kinds are few; remember each one's slot and glow instead of asking per particle.
        std::array<int, 8> slotOfKind;
        slotOfKind.fill(-1);
        std::array<int, 8> glowsOfKind;
        glowsOfKind.fill(-1);
        for (int i = 0; i < count; ++i)
        {
            int kind = source->Kind(i);
            const bool known = kind >= 0 && kind < static_cast<int>(slotOfKind.size());
            int slot;
            bool glows;
            if (known)
            {
                int& cachedSlot = slotOfKind[static_cast<size_t>(kind)];
                int& cachedGlow = glowsOfKind[static_cast<size_t>(kind)];
                if (cachedSlot < 0)
                {
                    cachedSlot = LookSlot(source->ColorOf(kind), source->Glows(kind));
                    cachedGlow = source->Glows(kind) ? 1 : 0;
                }
                slot = cachedSlot;
                glows = cachedGlow == 1;
            }
            else
            {
                slot = LookSlot(source->ColorOf(kind), source->Glows(kind));
                glows = source->Glows(kind);
            }
            Vector2 p = view.ToPixels(Vector3(source->Position(i), source->FluidDepth()));
            float gx = (p.x - vp.x) / cell + 0.5f;
            float gy = (p.y - vp.y) / cell + 0.5f;
            if (gx < -radiusCells || gy < -radiusCells || gx > static_cast<float>(m_gridWidth) + radiusCells ||
                gy > static_cast<float>(m_gridHeight) + radiusCells)
                continue;
            Splat(gx, gy, radiusCells, slot);
            if (glows)
                SplatGlow(gx, gy, radiusCells * GLOW_REACH);
            ++m_particlesDrawn;
        }
    }
}

void FluidPass::Smooth()
{
    // Along rows in place (through one row of scratch), then along columns a row at a time into the scratch plane,
    // so both passes walk memory in order.
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    const size_t width = static_cast<size_t>(m_gridWidth);
    float* scratch = m_scratch.data();
    for (int k = 0; k < m_lookCount; ++k)
    {
        float* plane = m_density.data() + static_cast<size_t>(k) * cells;
        for (int y = m_minY; y <= m_maxY; ++y)
        {
            float* row = plane + static_cast<size_t>(y) * width;
            SmoothRow(row, scratch, m_minX, m_maxX, m_gridWidth);
            std::copy(scratch + m_minX, scratch + m_maxX + 1, row + m_minX);
        }
        for (int y = m_minY; y <= m_maxY; ++y)
        {
            const float* up2 = plane + static_cast<size_t>(std::max(y - 2, 0)) * width;
            const float* up1 = plane + static_cast<size_t>(std::max(y - 1, 0)) * width;
            const float* mid = plane + static_cast<size_t>(y) * width;
            const float* down1 = plane + static_cast<size_t>(std::min(y + 1, m_gridHeight - 1)) * width;
            const float* down2 = plane + static_cast<size_t>(std::min(y + 2, m_gridHeight - 1)) * width;
            float* out = scratch + static_cast<size_t>(y) * width;
            for (int x = m_minX; x <= m_maxX; ++x)
                out[x] = K0 * mid[x] + K1 * (up1[x] + down1[x]) + K2 * (up2[x] + down2[x]);
        }
        for (int y = m_minY; y <= m_maxY; ++y)
        {
            const size_t at = static_cast<size_t>(y) * width;
            std::copy(scratch + at + m_minX, scratch + at + m_maxX + 1, plane + at + m_minX);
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
    const size_t width = static_cast<size_t>(m_gridWidth);
    const Color hot = HOT;
    const float band = SURFACE_BAND;
    const float unitsPerCell = cellsPerUnit > 0.0f ? 1.0f / cellsPerUnit : 0.0f;
    m_shading.Prepare(time, unitsPerCell, m_minX, m_maxX, m_minY, m_maxY, m_maxY - m_minY + 1);
    int glowingLook = -1;
    for (int k = m_lookCount - 1; k >= 0; --k)
        if (m_looks[static_cast<size_t>(k)].glows)
            glowingLook = k;

    for (int y = m_minY; y <= m_maxY; ++y)
    {
        float* total = m_total.data() + static_cast<size_t>(y) * width;
        std::fill(total + m_minX, total + m_maxX + 1, 0.0f);
        for (int k = 0; k < m_lookCount; ++k)
        {
            const float* plane = m_density.data() + static_cast<size_t>(k) * cells + static_cast<size_t>(y) * width;
            for (int x = m_minX; x <= m_maxX; ++x)
                total[x] += plane[x];
        }
    }
    std::fill(m_run.begin(), m_run.end(), 0);

    for (int y = m_minY; y <= m_maxY; ++y)
    {
        const size_t rowStart = static_cast<size_t>(y) * width;
        const float* total = m_total.data() + rowStart;
        // The rim reads the field a cell and a half above, so a sloping surface gets a smooth line rather than a
        // staircase of cells.
        const float* above1 = y - 1 >= m_minY ? total - width : nullptr;
        const float* above2 = y - 2 >= m_minY ? total - 2 * width : nullptr;
        uint32_t* out = m_pixels.data() + rowStart;
        for (int x = m_minX; x <= m_maxX; ++x)
        {
            const float sum = total[x];
            // Depth below the surface, counted down each column: it shades the liquid the same however dense it is.
            int& run = m_run[static_cast<size_t>(x)];
            run = sum >= THRESHOLD ? run + 1 : 0;
            const float haloField = m_anyGlow ? GlowAt(x, y) : 0.0f;
            if (sum <= EMPTY_FIELD && haloField <= HALO_VISIBLE)
            {
                out[x] = 0;
                continue;
            }
            float r = 0.0f, g = 0.0f, b = 0.0f, glowShare = 1.0f;
            if (sum > EMPTY_FIELD)
            {
                float glow = 0.0f;
                for (int k = 0; k < m_lookCount; ++k)
                {
                    const float dk = m_density[static_cast<size_t>(k) * cells + rowStart + static_cast<size_t>(x)];
                    const Look& look = m_looks[static_cast<size_t>(k)];
                    r += dk * look.color.r;
                    g += dk * look.color.g;
                    b += dk * look.color.b;
                    if (look.glows)
                        glow += dk;
                }
                const float inv = 1.0f / sum;
                r *= inv;
                g *= inv;
                b *= inv;
                glowShare = glow * inv;
            }
            else if (glowingLook >= 0)
            {
                // Only the halo reaches here: take the colour of the glowing kind.
                const Color& c = m_looks[static_cast<size_t>(glowingLook)].color;
                r = c.r;
                g = c.g;
                b = c.b;
            }
            const float alpha = SmoothStep(THRESHOLD - band, THRESHOLD + band, sum);
            const float above = 0.5f * ((above1 ? above1[x] : 0.0f) + (above2 ? above2[x] : 0.0f));
            const float rim = alpha * (1.0f - SmoothStep(THRESHOLD * RIM_LOW, THRESHOLD * RIM_HIGH, above));
            const float edge = std::clamp(1.0f - (sum - THRESHOLD) / EDGE_BAND, 0.0f, 1.0f);

            float bodyR = 0.0f, bodyG = 0.0f, bodyB = 0.0f;
            if (glowShare < 1.0f)
            {
                // Clear: lighter near the top, darker deep down, slow bands of light, a bright rim on top.
                float ripple = 0.0f;
                if (m_shading.Rippled(run))
                {
                    const float wave = std::max(m_shading.Wave(x, y), 0.0f);
                    const float wave2 = wave * wave;
                    ripple = RIPPLE_LIGHT * wave2 * wave2 * wave2;
                }
                const float dark = m_shading.Darkness(run);
                const float lift =
                    std::min(1.0f, TOP_LIGHT * m_shading.NearTop(run) + RIM_LIGHT * rim + EDGE_LIGHT * edge + ripple);
                const float wr = r * dark, wg = g * dark, wb = b * dark;
                const float share = 1.0f - glowShare;
                bodyR = share * (wr + (1.0f - wr) * lift);
                bodyG = share * (wg + (1.0f - wg) * lift);
                bodyB = share * (wb + (1.0f - wb) * lift);
            }
            if (glowShare > 0.0f)
            {
                // Glowing: a churning hot core under a cooler skin, a bright crust line on top.
                const float heat =
                    std::clamp(HEAT_BASE + HEAT_RANGE * m_shading.Churn(x, y) * m_shading.HeatDepth(run), 0.0f, 1.0f);
                float lr = r + (hot.r - r) * heat, lg = g + (hot.g - g) * heat, lb = b + (hot.b - b) * heat;
                const float crust = CRUST * rim;
                lr += (1.0f - lr) * crust;
                lg += (1.0f - lg) * crust * CRUST_GREEN;
                lb += (1.0f - lb) * crust * CRUST_BLUE;
                bodyR += glowShare * lr;
                bodyG += glowShare * lg;
                bodyB += glowShare * lb;
            }
            // A clear liquid lets what is under it show through a little; a glowing one does not.
            const float bodyA = alpha * (CLEAR_OPACITY + GLOW_OPACITY_GAIN * glowShare);

            // The halo of glowing liquid shows round its surface.
            const float haloA = HALO_ALPHA * SmoothStep(HALO_FAINT, HALO_FULL, haloField) * (1.0f - alpha);
            const float outA = bodyA + haloA;
            const float w = outA > EMPTY_FIELD ? bodyA / outA : 1.0f;
            const float hr = r + (hot.r - r) * HALO_HEAT, hg = g + (hot.g - g) * HALO_HEAT,
                        hb = b + (hot.b - b) * HALO_HEAT;
            out[x] = Pack(bodyR * w + hr * (1.0f - w), bodyG * w + hg * (1.0f - w), bodyB * w + hb * (1.0f - w),
                          std::min(outA, 1.0f));
        }
    }
}

void FluidPass::BleedColour()
{
    const int width = m_gridWidth;
    for (int y = m_minY; y <= m_maxY; ++y)
    {
        uint32_t* row = m_pixels.data() + static_cast<size_t>(y * width);
        for (int x = m_minX; x <= m_maxX; ++x)
        {
            if (row[x] != 0)
                continue;
            uint32_t best = 0;
            for (int dy = -1; dy <= 1; ++dy)
            {
                const int yy = y + dy;
                if (yy < m_minY || yy > m_maxY)
                    continue;
                const uint32_t* near = m_pixels.data() + static_cast<size_t>(yy * width);
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int xx = x + dx;
                    // Only cells shaded this frame lend their colour; those bled this pass carry none.
                    if (xx >= m_minX && xx <= m_maxX && (near[xx] >> 24) > (best >> 24))
                        best = near[xx];
                }
            }
            row[x] = best & 0x00FFFFFFu;
        }
    }
}

void FluidPass::ClearImage()
{
    for (int y = m_shownMinY; y <= m_shownMaxY; ++y)
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y * m_gridWidth + m_shownMinX),
                    m_shownMaxX - m_shownMinX + 1, 0u);
    m_shownMinX = m_shownMinY = 0;
    m_shownMaxX = m_shownMaxY = -1;
}

void FluidPass::ClearFields()
{
    for (int y = m_glowMinY; y <= m_glowMaxY; ++y)
        std::fill_n(m_glow.begin() + static_cast<std::ptrdiff_t>(y * m_glowWidth + m_glowMinX),
                    m_glowMaxX - m_glowMinX + 1, 0.0f);
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    for (int y = m_minY; y <= m_maxY; ++y)
    {
        const size_t at = static_cast<size_t>(y * m_gridWidth + m_minX);
        const auto n = static_cast<std::ptrdiff_t>(m_maxX - m_minX + 1);
        for (int k = 0; k < m_lookCount; ++k)
            std::fill_n(m_density.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(k) * cells + at), n, 0.0f);
    }
}

void FluidPass::Present(Painter& painter, const PixelRect& vp)
{
    SDL_Renderer* renderer = painter.Sdl();
    const SDL_Rect part{m_minX, m_minY, m_maxX - m_minX + 1, m_maxY - m_minY + 1};
    const float cell = static_cast<float>(CELL_PIXELS);
    // Cell i covers pixels (i - 1) * CELL_PIXELS up to i * CELL_PIXELS of the view, its centre in the middle.
    const float left = vp.x + static_cast<float>(m_minX - 1) * cell, top = vp.y + static_cast<float>(m_minY - 1) * cell;
    Painter::DirectPixels direct;
    if (painter.BeginDirect(direct))
    {
        // Pixels in memory: scaled and blended in one pass, where the renderer would stretch into a scratch image
        // and blend that.
        m_blend.Draw(m_pixels.data(), m_gridWidth, m_gridHeight, part, CELL_PIXELS,
                     direct.originX + static_cast<int>(std::lround(left)),
                     direct.originY + static_cast<int>(std::lround(top)), direct.surface, direct.clip);
        return;
    }
    if (m_texture && m_textureOwner != renderer)
        Release();
    if (!m_texture)
    {
        m_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_gridWidth,
                                      m_gridHeight);
        if (!m_texture)
            return;
        m_textureOwner = renderer;
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
    }
    // A ring of clear cells round the image goes up with it: a renderer that filters across the edge of the part
    // drawn reads those, never what an earlier frame left in the texture.
    const int x0 = std::max(0, m_minX - 1), y0 = std::max(0, m_minY - 1);
    const int x1 = std::min(m_gridWidth - 1, m_maxX + 1), y1 = std::min(m_gridHeight - 1, m_maxY + 1);
    SDL_Rect upload{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_UpdateTexture(m_texture, &upload, m_pixels.data() + static_cast<size_t>(y0 * m_gridWidth + x0),
                      m_gridWidth * 4);
    painter.DrawTexture(m_texture, &part,
                        {left, top, static_cast<float>(part.w) * cell, static_cast<float>(part.h) * cell});
}

void FluidPass::Draw(Painter& painter, const ViewTransform& view, std::span<FluidDrawSource* const> sources, float time)
{
    const PixelRect& vp = view.Viewport();
    const float cell = static_cast<float>(CELL_PIXELS);
    Resize(static_cast<int>(std::ceil(vp.w / cell)) + 2, static_cast<int>(std::ceil(vp.h / cell)) + 2);
    ClearImage();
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
    SplatAll(view, sources, cellsPerUnit);
    if (m_maxX < m_minX || m_maxY < m_minY)
        return;
    // A border of empty cells keeps the smoothing and the scaling from cutting the edge off.
    m_minX = std::max(0, m_minX - 3);
    m_minY = std::max(0, m_minY - 3);
    m_maxX = std::min(m_gridWidth - 1, m_maxX + 3);
    m_maxY = std::min(m_gridHeight - 1, m_maxY + 3);
    Smooth();
    Shade(time, cellsPerUnit);
    BleedColour();
    ClearFields();
    m_shownMinX = m_minX;
    m_shownMinY = m_minY;
    m_shownMaxX = m_maxX;
    m_shownMaxY = m_maxY;
    Present(painter, vp);
}
} // namespace platform
