#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform
{
class Painter;
class ViewTransform;

// Builds a LookKey: FNV-1a over the values added. Never 0.
class LookHash
{
  public:
    LookHash& Add(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
        {
            m_hash ^= (v >> (i * 8)) & 0xFFu;
            m_hash *= 0x100000001B3ull;
        }
        return *this;
    }
    LookHash& Add(int v)
    {
        return Add(static_cast<uint64_t>(static_cast<uint32_t>(v)));
    }
    LookHash& Add(bool v)
    {
        return Add(static_cast<uint64_t>(v ? 1 : 2));
    }
    // Floats count by their exact value: a pixel centre may lie on either side of an edge moved by any amount.
    LookHash& Add(float v)
    {
        uint32_t bits; // memcpy, not std::bit_cast: the web toolchain's library lacks it
        std::memcpy(&bits, &v, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    LookHash& Add(Vector2 v)
    {
        return Add(v.x).Add(v.y);
    }
    LookHash& Add(const Vector3& v)
    {
        return Add(v.x).Add(v.y).Add(v.z);
    }
    LookHash& Add(const Color& c)
    {
        return Add(c.r).Add(c.g).Add(c.b).Add(c.a);
    }
    uint64_t Value() const
    {
        return m_hash == 0 ? 1 : m_hash;
    }

  private:
    uint64_t m_hash = 0xCBF29CE484222325ull;
};

// The layers of the world, back to front. A drawable's DrawOrder is its layer plus its own sorting order, so
// sorting orders set on shapes order them within their layer. Fluid covers characters and items (they show
// through a clear liquid) and is covered by walls, which hide the liquid's edges.
struct RenderOrder
{
    static constexpr int BEHIND = 1000; // openings behind all that moves (doors)
    static constexpr int FIGURES = 2000;
    static constexpr int ITEMS = 3000; // small things lying or falling in the level (spikes, pick-ups)
    static constexpr int FLUID = 4000;
    static constexpr int ROCKS = 5000;
    static constexpr int WALLS = 6000;   // and plain shapes
    static constexpr int FRONT = 7000;   // in front of the walls they cross (bars, pins)
    static constexpr int EFFECTS = 8000; // bursts and flashes
};

// What a drawable gets for one frame of drawing.
struct DrawContext
{
    Painter& painter;
    const ViewTransform& view;
    float time = 0.0f; // scaled seconds, for animated looks (sparks, flicker)
};

// Anything drawn in the world by the render system. Every instance is listed from construction to destruction
// (in construction order, so drawing is repeatable); IsDrawn() says whether it shows this frame.
class Drawable
{
  public:
    Drawable();
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    virtual bool IsDrawn() const = 0;
    // Lower orders are drawn first; within one order, farther from the camera first.
    virtual int DrawOrder() const = 0;
    virtual Vector3 DrawPosition() const = 0;
    virtual void Draw(DrawContext& context) = 0;
    // A hash of everything that decides how the drawing looks (fields, and the node's rotation and scale as seen
    // by the view), or 0 when it changes every frame (sparks, flashes). Equal keys must draw the same pixels but
    // for a move of the whole drawing with DrawPosition().
    virtual uint64_t LookKey(const ViewTransform& /*view*/) const
    {
        return 0;
    }
    // Drawn over the look every frame and never kept as an image: what moves while the rest of the thing holds
    // still (a lit fuse's sparks), so the rest can stay cached.
    virtual void DrawLive(DrawContext& /*context*/)
    {
    }

    uint64_t DrawSequence() const
    {
        return m_sequence;
    }
    static const std::vector<Drawable*>& All();

  private:
    uint64_t m_sequence;
};
} // namespace platform
