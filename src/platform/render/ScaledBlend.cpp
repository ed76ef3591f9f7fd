/*
 * Scales an image up and blends it onto a surface in two steps: along x into cached rows, then
 * along y while blending. Draw works out the clipped area, has Taps choose the two cells and their
 * weights for each pixel on both axes, and calls FilterRow only for image rows not already held.
 * The row cache lives in members but is valid within one Draw call only.
 */
#include "ScaledBlend.h"

#include "PixelBlend.h"

#include <algorithm>

namespace platform
{
void ScaledBlend::Taps(int cells, int first, int scale, int from, int to, std::vector<Tap>& taps)
{
    taps.resize(static_cast<size_t>(std::max(0, to - from)));
    for (int p = from; p < to; ++p)
    {
        // The pixel's centre, from the centre of the cell it lies in, in units of 1 / (2 * scale) cells.
        const int local = p - from;
        // With scale 4 and first 0, local pixel 6 lies in cell 1 with offset 1, giving cells 1 and
        // 2 and a share of 32/256. Local pixel 4 has offset -3, so it mixes cells 0 and 1 with a
        // share of 160/256.
        const int cell = first + local / scale;
        const int offset = 2 * (local % scale) + 1 - scale;
        int left = offset < 0 ? cell - 1 : cell;
        uint32_t share = static_cast<uint32_t>((offset < 0 ? 2 * scale + offset : offset) * 128 / scale);
        // Past the image's edge the edge cell repeats.
        if (left < 0)
        {
            left = 0;
            share = 0;
        }
        // Stepping back one cell at full share still shows the last cell, and keeps `cell + 1`
        // inside the image. This needs at least two cells, which Draw checks.
        if (left >= cells - 1)
        {
            left = cells - 2;
            share = 256;
        }
        taps[static_cast<size_t>(p - from)] = {left, share};
    }
}

void ScaledBlend::FilterRow(const uint32_t* image, int width, int cellY, int slot)
{
    const uint32_t* row = image + static_cast<size_t>(cellY) * static_cast<size_t>(width);
    std::vector<uint32_t>& out = m_filtered[slot];
    PixelBlend::Filter(row, m_columnCell.data(), m_columnShare.data(), out.data(), static_cast<int>(out.size()));
    m_rowOf[slot] = cellY;
    m_rowClear[slot] = std::all_of(out.begin(), out.end(), [](uint32_t v) { return v == 0; });
}

void ScaledBlend::Draw(const uint32_t* image, int width, int height, const SDL_Rect& part, int scale, int x, int y,
                       SDL_Surface* target, const SDL_Rect& clip)
{
    if (!image || !target || width < 2 || height < 2 || scale < 1 || part.w <= 0 || part.h <= 0)
        return;
    // Both accepted formats use 32 bits per pixel, as the row pointer below assumes; for others
    // nothing is drawn.
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888)
        return;
    SDL_Rect surfaceRect{0, 0, target->w, target->h}, drawn{x, y, part.w * scale, part.h * scale}, area;
    if (!SDL_IntersectRect(&drawn, &clip, &area) || !SDL_IntersectRect(&area, &surfaceRect, &area))
        return;
    Taps(width, part.x, scale, x, x + drawn.w, m_columns);
    Taps(height, part.y, scale, y, y + drawn.h, m_rows);
    // Only the columns inside the area are filtered.
    m_columnCell.resize(static_cast<size_t>(area.w));
    m_columnShare.resize(static_cast<size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
    {
        // The taps start at the unclipped x, so the hidden columns are skipped: with x = -10 and
        // area.x = 0, the first one used is index 10.
        const Tap& tap = m_columns[static_cast<size_t>(area.x - x + i)];
        m_columnCell[static_cast<size_t>(i)] = tap.cell;
        m_columnShare[static_cast<size_t>(i)] = tap.share;
    }
    for (auto& row : m_filtered)
        row.resize(static_cast<size_t>(area.w));
    // Rows left from an earlier call may belong to another image or other columns, so neither slot
    // may match.
    m_rowOf[0] = m_rowOf[1] = -1;

    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return;
    for (int py = area.y; py < area.y + area.h; ++py)
    {
        const Tap tap = m_rows[static_cast<size_t>(py - y)];
        // The two filtered rows this pixel row mixes, reusing the last ones where they match.
        auto held = [&](int cellY) { return m_rowOf[0] == cellY ? 0 : (m_rowOf[1] == cellY ? 1 : -1); };
        int slots[2] = {held(tap.cell), held(tap.cell + 1)};
        if (slots[0] < 0)
        {
            // Takes the slot that does not hold the second row, so that row is not overwritten.
            slots[0] = slots[1] == 0 ? 1 : 0;
            FilterRow(image, width, tap.cell, slots[0]);
        }
        if (slots[1] < 0)
        {
            // Going down from cells 3 and 4 to 4 and 5, row 4 stays in its slot and row 5 replaces
            // row 3.
            slots[1] = 1 - slots[0];
            FilterRow(image, width, tap.cell + 1, slots[1]);
        }
        // Two all-zero rows mix to fully transparent pixels, which would leave the target as it
        // is.
        if (m_rowClear[slots[0]] && m_rowClear[slots[1]])
            continue;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<size_t>(py) * static_cast<size_t>(target->pitch)) +
                    area.x;
        PixelBlend::MixedOver(m_filtered[slots[0]].data(), m_filtered[slots[1]].data(), tap.share, out, area.w);
    }
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
}
} // namespace platform
