#pragma once

#include "FluidDrawSource.h"
#include "FluidShading.h"
#include "Painter.h"
#include "ScaledBlend.h"

#include <array>
#include <span>
#include <vector>

namespace platform
{
class ViewTransform;

// Draws particles as a liquid: each particle adds a smooth bump to a density field kept at a quarter of the
// screen resolution; the field is thresholded into a surface and shaded by the depth below that surface (clear:
// a bright rim, lighter near the top, darker deep down, slow ripples of light; glowing: a hot core that
// churns, a bright crust and a halo from a wider, coarser glow field). The shaded cells go to a texture of the
// field's size, which the renderer scales up smoothly over the view; into a target in memory they are scaled and
// blended directly.
class FluidPass
{
  public:
    static constexpr int CELL_PIXELS = 4;
    static constexpr int MAX_LOOKS = 4;
    // Density of one lone particle at its centre is 1; the surface lies where the field crosses this.
    static constexpr float THRESHOLD = FluidShading::THRESHOLD;
    // The drawn blob of a particle reaches this many particle radii.
    static constexpr float INFLUENCE = 2.0f;
    // The glow of a glowing particle reaches this many times farther than its blob.
    static constexpr float GLOW_REACH = 2.6f;

    FluidPass() = default;
    ~FluidPass();
    FluidPass(const FluidPass&) = delete;
    FluidPass& operator=(const FluidPass&) = delete;

    void Draw(Painter& painter, const ViewTransform& view, std::span<FluidDrawSource* const> sources, float time);
    void Release();

    // The last frame's image, for tests: 0xAARRGGBB at a cell, cells counted from the view's top left.
    uint32_t CellColor(int cellX, int cellY) const;
    int GridWidth() const
    {
        return m_gridWidth;
    }
    int GridHeight() const
    {
        return m_gridHeight;
    }
    int ParticlesDrawn() const
    {
        return m_particlesDrawn;
    }

  private:
    struct Look
    {
        Color color;
        bool glows = false;
    };
    int LookSlot(const Color& color, bool glows);
    void Resize(int width, int height);
    void SplatAll(const ViewTransform& view, std::span<FluidDrawSource* const> sources, float& cellsPerUnit);
    void Splat(float gx, float gy, float radiusCells, int slot);
    void SplatGlow(float gx, float gy, float radiusCells);
    // Softens each plane of the field so the surface does not follow the rows of particles at rest.
    void Smooth();
    void Shade(float time, float cellsPerUnit);
    // Clear cells take the colour of their most opaque neighbour, so scaling the image up smoothly blends the
    // liquid's edge into transparency without a dark fringe.
    void BleedColour();
    float GlowAt(int x, int y) const;
    // Empty the fields for the next frame, and the image for this one, touching only what was used.
    void ClearFields();
    void ClearImage();
    void Present(Painter& painter, const PixelRect& viewport);

    int m_gridWidth = 0;
    int m_gridHeight = 0;
    std::vector<float> m_density; // MAX_LOOKS planes of m_gridWidth * m_gridHeight
    std::vector<float> m_scratch; // one plane while smoothing
    std::vector<float> m_total;   // all looks' density per cell, this frame
    std::vector<uint32_t> m_pixels;
    std::vector<int> m_run;    // cells of liquid above the current row, per column
    std::vector<float> m_glow; // glowing kinds, at half the field's resolution
    int m_glowWidth = 0;
    int m_glowHeight = 0;
    bool m_anyGlow = false;
    int m_glowMinX = 0, m_glowMinY = 0, m_glowMaxX = -1, m_glowMaxY = -1; // touched glow cells
    std::array<Look, MAX_LOOKS> m_looks{};
    int m_lookCount = 0;
    int m_minX = 0, m_minY = 0, m_maxX = -1, m_maxY = -1;                     // touched cells this frame
    int m_shownMinX = 0, m_shownMinY = 0, m_shownMaxX = -1, m_shownMaxY = -1; // cells of the image shown
    int m_particlesDrawn = 0;
    FluidShading m_shading;
    ScaledBlend m_blend;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_textureOwner = nullptr;
};
} // namespace platform
