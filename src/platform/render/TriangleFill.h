#pragma once

#include "FragmentLayers.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace platform
{
// Fills untextured triangles with per-vertex colours straight into 32-bit ARGB (or XRGB) pixels, the way a
// renderer fills geometry: a pixel is covered when its centre lies inside, pixels on an edge shared by two
// triangles are filled once (top-left rule, on positions snapped to 1/256 pixel), colours are interpolated across
// the triangle and blended over the target. Row by row over each triangle's own span, where SDL's software
// renderer visits every pixel of the triangle's bounding box.
class TriangleFill
{
  public:
    // `indices` index `vertices` in threes; positions are moved by (offsetX, offsetY) and only pixels inside
    // `clip` change.
    void Fill(const SDL_Vertex* vertices, const int* indices, int indexCount, SDL_Surface* target, const SDL_Rect& clip,
              float offsetX = 0.0f, float offsetY = 0.0f);
    // The same pixels, kept as fragments inside the layers' area instead of blended; false when a pixel holds too
    // many to keep.
    bool Fill(const SDL_Vertex* vertices, const int* indices, int indexCount, FragmentLayers& layers,
              float offsetX = 0.0f, float offsetY = 0.0f);

  private:
    // Calls `spans(row, firstColumn, colors, count, opaqueRun)` for each row of the triangle inside `clip`; an
    // opaque run passes its one colour.
    template <class Spans>
    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& clip, float offsetX,
                  float offsetY, Spans&& spans);

    std::vector<uint32_t> m_span; // one row's colours before they are blended
};
} // namespace platform
