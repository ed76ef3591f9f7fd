#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace platform
{
// A drawing kept as the fragments it left on each pixel, in the order they came, so that blending them over any
// background later gives, bit for bit, what blending the drawing's triangles there gives. Blends in 8 bits do not
// combine into one image exactly, hence the planes: plane k holds each pixel's k-th fragment. A fully opaque
// fragment hides what lies beneath it, so most pixels hold one fragment and only soft edges that overlap hold more
// (up to six in the shipped looks). Once recorded, Seal() keeps only the runs of fragments.
class FragmentLayers
{
  public:
    static constexpr int MAX_DEPTH = 16;

    // Empties the layers over `area` (target pixels) for recording.
    void Reset(const SDL_Rect& area);
    const SDL_Rect& Area() const
    {
        return m_area;
    }
    // Fragments of one row from target column `first` on; false when a pixel would need more than MAX_DEPTH.
    bool Add(int row, int first, const uint32_t* colors, int count);
    void AddOpaque(int row, int first, uint32_t color, int count);
    int Planes() const
    {
        return m_planeCount;
    }
    // Ends recording: keeps the runs of fragments, plane by plane, and frees the planes.
    void Seal();
    // The sealed runs over `target`, inside `clip` (target pixels).
    void BlendOver(SDL_Surface* target, const SDL_Rect& clip) const;
    // Memory held after sealing.
    size_t Bytes() const;

  private:
    uint32_t* Plane(int k, int row, int first);

    struct Run
    {
        int row, x, count;
        size_t first; // into m_colors
    };

    SDL_Rect m_area{};
    std::vector<uint8_t> m_depth;
    std::array<std::vector<uint32_t>, MAX_DEPTH> m_planes;
    int m_planeCount = 0;
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_colors;
};
} // namespace platform
