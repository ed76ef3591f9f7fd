#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform
{

// A staggered grid over the fluid for the pressure projection: horizontal velocities on the vertical faces,
// vertical velocities on the horizontal faces, pressure at cell centres. Cells sit at whole multiples of the cell
// size in world space, so the grid does not shift under the fluid from one step to the next and last step's
// pressure is a good first guess for this one.
//
// Face (i, j) of the horizontal velocities lies on the left edge of cell (i, j), i in [0, columns]; face (i, j) of
// the vertical velocities on its bottom edge, j in [0, rows].
class FluidPressureGrid
{
  public:
    // Covers [lower, upper] with `margin` cells to spare on every side, at most about maxCells cells (wider cells
    // otherwise). Clears every array and carries the pressure over by world cell.
    void Reset(glm::vec2 lower, glm::vec2 upper, float cellSize, int margin, int maxCells);

    int Columns() const
    {
        return m_columns;
    }
    int Rows() const
    {
        return m_rows;
    }
    float CellSize() const
    {
        return m_cellSize;
    }
    glm::vec2 Origin() const
    {
        return m_origin;
    }
    int CellIndex(int i, int j) const
    {
        return j * m_columns + i;
    }
    int UIndex(int i, int j) const
    {
        return j * (m_columns + 1) + i;
    }
    int VIndex(int i, int j) const
    {
        return j * m_columns + i;
    }
    glm::vec2 UFacePosition(int i, int j) const;
    glm::vec2 VFacePosition(int i, int j) const;

    // Adds particles' mass-weighted velocities and viscosities (a share per step, by material) to the faces and
    // their volume to the cells. Each particle's stencils go to `stencils` (count entries), for reading the
    // velocities back at the same places.
    struct Stencil;
    struct ParticleStencils;
    void Splat(const float* x, const float* y, const float* vx, const float* vy, const float* mass,
               const std::int32_t* material, const float* viscosityShare, float volume, int count,
               ParticleStencils* stencils);
    // Turns the sums into velocities and densities; keeps a copy of the velocities for the particles' update.
    void FinishSplat();
    // Viscosity: each face velocity moves towards the mean of its neighbours by its fluid's share, `iterations`
    // times; blocked faces hold their solid's velocity, so fluid drags along walls, and the free surface slips.
    void Diffuse(int iterations);
    // Hands the particle volume that spread into cells inside solids back to their fluid neighbours, so that fluid
    // resting on a wall reads as full.
    void FoldSolidVolume();
    // Takes the fluid mark off the cells whose centres lie within the circle.
    void ClearFluidWithin(glm::vec2 centre, float radius);
    // Fills faces the fluid does not reach with the average of their neighbours, `layers` deep, so that particles
    // near the surface read sensible velocities.
    void Extrapolate(int layers);

    // Interpolated velocity at a point, from the current or the kept velocities.
    glm::vec2 Velocity(float x, float y) const;
    glm::vec2 KeptVelocity(float x, float y) const;
    // Bilinear weights of a point given in face units: the lower-left face and the shares towards the next ones.
    struct Stencil
    {
        int i;
        int j;
        float tx;
        float ty;
    };
    // Over a lattice of countI x countJ points; clamped so that all four points are in it, though particles keep a
    // margin from the edge anyway.
    static Stencil MakeStencil(float fx, float fy, int countI, int countJ)
    {
        fx = std::clamp(fx, 0.0f, static_cast<float>(countI - 1));
        fy = std::clamp(fy, 0.0f, static_cast<float>(countJ - 1));
        const int i = std::min(static_cast<int>(fx), countI - 2);
        const int j = std::min(static_cast<int>(fy), countJ - 2);
        return Stencil{i, j, fx - static_cast<float>(i), fy - static_cast<float>(j)};
    }
    // A particle's stencils on the horizontal and the vertical faces.
    struct ParticleStencils
    {
        Stencil u;
        Stencil v;
    };

    // The current and the kept velocity where a particle splatted; here, so the particles' loop can inline it.
    void Velocities(const ParticleStencils& at, glm::vec2& now, glm::vec2& kept) const
    {
        const auto blend = [](const float* row, int stride, float tx, float ty) {
            const float bottom = row[0] + tx * (row[1] - row[0]);
            const float top = row[stride] + tx * (row[stride + 1] - row[stride]);
            return bottom + ty * (top - bottom);
        };
        const int uStride = m_columns + 1;
        const Stencil& u = at.u;
        const Stencil& v = at.v;
        const std::size_t uAt = static_cast<std::size_t>(u.j) * uStride + u.i;
        const std::size_t vAt = static_cast<std::size_t>(v.j) * m_columns + v.i;
        now = glm::vec2(blend(m_u.data() + uAt, uStride, u.tx, u.ty), blend(m_v.data() + vAt, m_columns, v.tx, v.ty));
        kept = glm::vec2(blend(m_uKept.data() + uAt, uStride, u.tx, u.ty),
                         blend(m_vKept.data() + vAt, m_columns, v.tx, v.ty));
    }

    std::size_t MemoryBytes() const;

    // Per face: velocity, the copy kept at the splat, the mean fluid density, the open share (1: free, 0: blocked by a
    // solid), the velocity of the solid blocking it and that solid's body (-1: none).
    std::vector<float> m_u;
    std::vector<float> m_uKept;
    std::vector<float> m_uDensity;
    std::vector<float> m_uViscosity;
    std::vector<float> m_uOpen;
    std::vector<float> m_uSolid;
    std::vector<int> m_uBody;
    std::vector<float> m_v;
    std::vector<float> m_vKept;
    std::vector<float> m_vDensity;
    std::vector<float> m_vViscosity;
    std::vector<float> m_vOpen;
    std::vector<float> m_vSolid;
    std::vector<int> m_vBody;
    // Per cell: particle volume over cell area (1 in fluid at rest), the share of the cell outside solids, pressure,
    // and whether it holds fluid.
    std::vector<float> m_cellDensity;
    std::vector<float> m_cellOpen;
    std::vector<float> m_pressure;
    std::vector<std::uint8_t> m_fluid;

  private:
    // What the particles bring to one face, summed with their weights: momentum, mass, volume and viscosity, side
    // by side so that one vector add takes a particle's share of all four.
    enum FaceSum
    {
        MOMENTUM,
        MASS,
        VOLUME,
        VISCOSITY
    };
    struct alignas(16) FaceSums
    {
        float value[4];
    };

    static float Sample(const std::vector<float>& values, int stride, int maxI, int maxJ, float fx, float fy);

    int m_columns = 0;
    int m_rows = 0;
    float m_cellSize = 1.0f;
    float m_invCellSize = 1.0f;
    glm::vec2 m_origin{};
    // World cell index of cell (0, 0), for carrying the pressure over.
    int m_firstColumn = 0;
    int m_firstRow = 0;
    std::vector<float> m_lastPressure;
    std::vector<FaceSums> m_uSums;
    std::vector<FaceSums> m_vSums;
    std::vector<std::uint8_t> m_knownScratch;
    std::vector<float> m_diffuseScratch;

  public:
    // Faces whose velocity is settled (touching fluid, or blocked), per face array; the rest are extrapolated.
    std::vector<std::uint8_t> m_uKnown;
    std::vector<std::uint8_t> m_vKnown;
};

} // namespace platform
