#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace platform
{
// Blends a small ARGB image, scaled up by a whole factor with bilinear filtering, straight onto an ARGB or XRGB
// software surface, as the renderer's linear scaling and alpha blending would draw it. One pass over the pixels
// instead of the renderer's stretch into a scratch image and blend of that, for targets whose pixels we hold.
class ScaledBlend
{
  public:
    // `image` is `width` x `height` cells; the cells of `part` are drawn `scale` times larger with the top left of
    // cell (part.x, part.y) at target pixel (x, y); only pixels inside `clip` change. Cells next to the part are
    // read by the filter at its edge, as a renderer filtering a sub-rectangle of a texture reads them.
    void Draw(const uint32_t* image, int width, int height, const SDL_Rect& part, int scale, int x, int y,
              SDL_Surface* target, const SDL_Rect& clip);

  private:
    struct Tap
    {
        int cell;       // the first of the two cells mixed
        uint32_t share; // of the second, of 256
    };
    // The cells each target pixel from `from` to `to` mixes, along one axis.
    static void Taps(int cells, int first, int scale, int from, int to, std::vector<Tap>& taps);
    // Row `cellY` filtered along x into `slot`.
    void FilterRow(const uint32_t* image, int width, int cellY, int slot);

    std::vector<Tap> m_columns, m_rows;
    std::vector<int> m_columnCell; // of the columns inside the clip
    std::vector<uint32_t> m_columnShare;
    // Two filtered rows, one ARGB value per target pixel, and the cell row each holds.
    std::vector<uint32_t> m_filtered[2];
    int m_rowOf[2] = {-1, -1};
    bool m_rowClear[2] = {true, true};
};
} // namespace platform
