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
}  // namespace

FluidPass::~FluidPass() { Release(); }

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

void FluidPass::Shade(float time)
{
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    const Color hot{1.0f, 0.86f, 0.38f, 1.0f};
    const float band = 0.12f;
    Color emptyColor = m_looks[0].color;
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
            if (total <= 1e-4f)
            {
                m_pixels[i] = Pack(emptyColor.r, emptyColor.g, emptyColor.b, 0.0f);
                continue;
            }
            r /= total;
            g /= total;
            b /= total;
            float glowShare = glow / total;
            float alpha = SmoothStep(THRESHOLD - band, THRESHOLD + band, total);

            // Density two cells higher up on screen: low there means this cell is just under the top surface.
            float above = 0.0f;
            if (y >= 2)
            {
                size_t j = i - static_cast<size_t>(2 * m_gridWidth);
                for (int k = 0; k < m_lookCount; ++k)
                    above += m_density[static_cast<size_t>(k) * cells + j];
            }
            float depth = std::clamp((total - THRESHOLD) / 1.4f, 0.0f, 1.0f);
            float surface = alpha * std::clamp(1.0f - above / THRESHOLD, 0.0f, 1.0f);
            float edge = std::clamp(1.0f - (total - THRESHOLD) / 0.3f, 0.0f, 1.0f);

            // Water: darker with depth, a bright line along the top surface, lighter rims.
            float dark = 1.0f - 0.25f * depth;
            float wr = r * dark, wg = g * dark, wb = b * dark;
            float lift = std::max(0.55f * surface, 0.18f * edge);
            wr += (1.0f - wr) * lift;
            wg += (1.0f - wg) * lift;
            wb += (1.0f - wb) * lift;

            // Lava: a hot core that flickers slowly, a bright crust on top, a halo outside the surface.
            float flicker = 0.1f * std::sin(time * 2.1f + static_cast<float>(x) * 0.29f + static_cast<float>(y) * 0.17f);
            float heat = std::clamp(depth * 0.8f + flicker, 0.0f, 1.0f);
            float lr = r + (hot.r - r) * heat, lg = g + (hot.g - g) * heat, lb = b + (hot.b - b) * heat;
            float crust = 0.35f * surface;
            lr += (1.0f - lr) * crust;
            lg += (1.0f - lg) * crust;
            lb += (1.0f - lb) * crust;
            float halo = 0.45f * SmoothStep(THRESHOLD * 0.2f, THRESHOLD, total) * glowShare;

            float outR = wr + (lr - wr) * glowShare;
            float outG = wg + (lg - wg) * glowShare;
            float outB = wb + (lb - wb) * glowShare;
            float outA = std::max(alpha * 0.96f, halo);
            m_pixels[i] = Pack(outR, outG, outB, outA);
        }
    }
}

void FluidPass::Draw(Painter& painter, const ViewTransform& view, std::span<FluidDrawSource* const> sources,
                     float time)
{
    const PixelRect& vp = view.Viewport();
    const float cell = static_cast<float>(CELL_PIXELS);
    Resize(static_cast<int>(std::ceil(vp.w / cell)) + 2, static_cast<int>(std::ceil(vp.h / cell)) + 2);
    m_lookCount = 0;
    m_minX = m_gridWidth;
    m_minY = m_gridHeight;
    m_maxX = m_maxY = -1;
    m_particlesDrawn = 0;

    for (FluidDrawSource* source : sources)
    {
        int count = source->Count();
        if (count <= 0)
            continue;
        float radiusCells = source->ParticleRadius() * INFLUENCE * view.PixelsPerUnit(source->FluidDepth()) / cell;
        if (radiusCells < 0.5f)
            radiusCells = 0.5f;
        // Kinds are few; remember each one's slot instead of comparing colours per particle.
        std::array<int, 8> slotOfKind;
        slotOfKind.fill(-1);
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
            ++m_particlesDrawn;
        }
    }
    if (m_maxX < m_minX || m_maxY < m_minY)
        return;
    // A border of empty cells keeps the smooth scaling from smearing the edge texels.
    m_minX = std::max(0, m_minX - 1);
    m_minY = std::max(0, m_minY - 1);
    m_maxX = std::min(m_gridWidth - 1, m_maxX + 1);
    m_maxY = std::min(m_gridHeight - 1, m_maxY + 1);
    Shade(time);

    SDL_Renderer* renderer = painter.Sdl();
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
    SDL_Rect src{m_minX, m_minY, m_maxX - m_minX + 1, m_maxY - m_minY + 1};
    SDL_UpdateTexture(m_texture, &src, m_pixels.data() + static_cast<size_t>(m_minY * m_gridWidth + m_minX),
                      m_gridWidth * 4);
    PixelRect dst{vp.x + (static_cast<float>(m_minX) - 1.0f) * cell, vp.y + (static_cast<float>(m_minY) - 1.0f) * cell,
                  static_cast<float>(src.w) * cell, static_cast<float>(src.h) * cell};
    painter.DrawTexture(m_texture, &src, dst);

    // Leave the field empty for the next frame, touching only what was used.
    const size_t cells = static_cast<size_t>(m_gridWidth * m_gridHeight);
    for (int k = 0; k < m_lookCount; ++k)
        for (int y = m_minY; y <= m_maxY; ++y)
            std::fill_n(m_density.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(k) * cells +
                                                                         static_cast<size_t>(y * m_gridWidth + m_minX)),
                        m_maxX - m_minX + 1, 0.0f);
}
}  // namespace platform
