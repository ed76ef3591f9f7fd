/*
 * Records the colours that land on each pixel of an area, to blend them over a surface later.
 * Reset sizes the depth counts, Add and AddOpaque stack colours in the planes, Seal turns the
 * planes into horizontal runs, and BlendOver draws those. Runs are listed from the lowest plane
 * up, so going through them in order blends each pixel's colours in the order they came. After
 * Seal the depth counts are gone, so recording again needs a Reset first.
 */
#include "FragmentLayers.h"

#include "PixelBlend.h"

#include <algorithm>

namespace platform
{
void FragmentLayers::Reset(const SDL_Rect& area)
{
    m_area = area;
    const size_t size = static_cast<size_t>(std::max(area.w, 0)) * static_cast<size_t>(std::max(area.h, 0));
    m_depth.assign(size, 0);
    for (auto& plane : m_planes)
        plane.clear();
    m_planeCount = 0;
    m_runs.clear();
    m_colors.clear();
}

// Takes target coordinates, which must lie inside the area, and fills the plane with zeros on
// first use. With an area at x 10, y 5 and 20 wide, row 7 and column 13 give offset 2 * 20 + 3 =
// 43.
uint32_t* FragmentLayers::Plane(int k, int row, int first)
{
    auto& plane = m_planes[static_cast<size_t>(k)];
    if (plane.empty())
    {
        plane.assign(m_depth.size(), 0u);
        m_planeCount = std::max(m_planeCount, k + 1);
    }
    return plane.data() + static_cast<size_t>(row - m_area.y) * static_cast<size_t>(m_area.w) +
           static_cast<size_t>(first - m_area.x);
}

void FragmentLayers::AddOpaque(int row, int first, uint32_t color, int count)
{
    uint8_t* depth = m_depth.data() + static_cast<size_t>(row - m_area.y) * static_cast<size_t>(m_area.w) +
                     static_cast<size_t>(first - m_area.x);
    std::fill_n(Plane(0, row, first), count, color);
    for (int i = 0; i < count; ++i)
    {
        // What lay beneath is hidden.
        for (int k = 1; k < depth[i]; ++k)
            Plane(k, row, first)[i] = 0u;
        depth[i] = 1;
    }
}

bool FragmentLayers::Add(int row, int first, const uint32_t* colors, int count)
{
    uint8_t* depth = m_depth.data() + static_cast<size_t>(row - m_area.y) * static_cast<size_t>(m_area.w) +
                     static_cast<size_t>(first - m_area.x);
    for (int i = 0; i < count; ++i)
    {
        const uint32_t alpha = colors[i] >> 24;
        if (alpha == 0) // blending it leaves the pixel as it was
            continue;
        if (alpha == 255)
        {
            AddOpaque(row, first + i, colors[i], 1);
            continue;
        }
        const int k = depth[i];
        // Pixels further left are recorded by now, so after false the layers hold part of the row.
        // An opaque colour never gets here, as it restarts the stack.
        if (k == MAX_DEPTH)
            return false;
        Plane(k, row, first)[i] = colors[i];
        depth[i] = static_cast<uint8_t>(k + 1);
    }
    return true;
}

void FragmentLayers::Seal()
{
    for (int k = 0; k < m_planeCount; ++k)
    {
        const uint32_t* plane = m_planes[static_cast<size_t>(k)].data();
        for (int y = 0; y < m_area.h; ++y)
        {
            const uint32_t* row = plane + static_cast<size_t>(y) * static_cast<size_t>(m_area.w);
            // A row of 0, A, B, 0, C gives two runs: x 1 with count 2, and x 4 with count 1.
            for (int x = 0; x < m_area.w;)
            {
                if (row[x] == 0u)
                {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < m_area.w && row[end] != 0u)
                    ++end;
                // The size of m_colors is read before the insert, so it is the index of the run's
                // first colour.
                m_runs.push_back({m_area.y + y, m_area.x + x, end - x, m_colors.size()});
                m_colors.insert(m_colors.end(), row + x, row + end);
                x = end;
            }
        }
    }
    m_depth = {};
    for (auto& plane : m_planes)
        plane = {};
}

void FragmentLayers::BlendOver(SDL_Surface* target, const SDL_Rect& clip) const
{
    const int clipRight = clip.x + clip.w, clipBottom = clip.y + clip.h;
    for (const Run& run : m_runs)
    {
        if (run.row < clip.y || run.row >= clipBottom)
            continue;
        // A run at x 10 with 8 pixels, clipped to x 12 and width 4, draws columns 12 to 15 and
        // skips its first 2 colours.
        const int from = std::max(run.x, clip.x), to = std::min(run.x + run.count, clipRight);
        if (from >= to)
            continue;
        // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels and
        // the column after it. The clip must lie within the target, since nothing else bounds the
        // write.
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<size_t>(run.row) * static_cast<size_t>(target->pitch)) +
                    from;
        PixelBlend::Over(m_colors.data() + run.first + static_cast<size_t>(from - run.x), out, to - from);
    }
}

size_t FragmentLayers::Bytes() const
{
    return m_runs.size() * sizeof(Run) + m_colors.size() * sizeof(uint32_t);
}
} // namespace platform
