#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace platform
{
class Painter;
class ViewTransform;

// What a drawable gets for one frame of drawing.
struct DrawContext
{
    Painter& painter;
    const ViewTransform& view;
    float time = 0.0f;  // scaled seconds, for animated looks (sparks, flicker)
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

    uint64_t DrawSequence() const { return m_sequence; }
    static const std::vector<Drawable*>& All();

private:
    uint64_t m_sequence;
};
}  // namespace platform
