#pragma once

#include "platform/math/Math.h"

#include <string>
#include <vector>

class Key;

namespace platform
{
class Node;
}

// Where a pin's parts lie in its level, and the rules a level's pins keep: every pin drawn whole inside the game
// area, no handle over another pin, a handle a thumb can find, a slide that takes the pin clear of its place.
class PinLayout
{
  public:
    // The drawn ring, in shaft thicknesses: its centre lies this far beyond the leading end of the shaft...
    static constexpr float RING_OFFSET = 1.05f;
    // ...and this is its outer radius.
    static constexpr float RING_RADIUS = 1.25f;
    // A handle's hit circle is at least 48 px across at 540x960 (91.4 px a unit); being in world units, it scales
    // with the window.
    static constexpr float MIN_HANDLE_RADIUS = 0.2625f;
    // What the main camera shows of a level placed at the origin: half its orthographic height, and half the width
    // of the 9:16 game area.
    static constexpr float VIEW_HALF_HEIGHT = 5.25f;
    static constexpr float VIEW_HALF_WIDTH = VIEW_HALF_HEIGHT * 9.0f / 16.0f;
    // Room kept between a pin and the game area's edge (its shadow falls a few pixels beside it).
    static constexpr float EDGE_MARGIN = 0.05f;

    // A pin in the plane of its level's root.
    struct Shape
    {
        platform::Vector2 centre{0.0f};     // of the shaft
        platform::Vector2 axis{0.0f, 1.0f}; // unit, towards the handle: the way the pin slides out
        float halfLength = 0.0f;
        float halfThickness = 0.0f;
        platform::Vector2 ring{0.0f}; // centre of the drawn ring
        float ringRadius = 0.0f;
        platform::Vector2 handle{0.0f}; // centre of the handle's hit circle
        float handleRadius = 0.0f;

        // Distance from a point to the shaft (0 inside it).
        float DistanceToShaft(platform::Vector2 point) const;
    };

    // One problem of a pin: the field it concerns ("" for the pin as a whole) and what is wrong.
    struct Problem
    {
        const Key* pin = nullptr;
        std::string field;
        std::string message;
    };

    // The pin's shape in the plane of `root`; false (with a problem) when it has no shaft or handle to measure.
    static bool Describe(const Key& pin, const platform::Node& root, Shape& out, std::string& problem);
    // What is wrong with one pin's own parts: shaft, handle, drawing and slide agreeing with each other.
    static void CheckPin(const Key& pin, std::vector<Problem>& problems);
    // What is wrong with the pins of the level under `root`: one outside the game area, a handle over another pin.
    static void CheckLevel(const platform::Node& root, std::vector<Problem>& problems);
};
