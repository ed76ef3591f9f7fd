#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace platform
{
class Node;

// What the UI event system knows about the primary pointer when it sends an event.
struct PointerEventData
{
    Vector2 position{0.0f, 0.0f};      // pixels, origin at the bottom left
    Vector2 pressPosition{0.0f, 0.0f}; // where the current press began
    Weak<Node> pointerCurrentRaycast;  // the top-most raycast target under the pointer, if any
    Weak<Node> pointerPress;           // the node that received the press, if any
    int button = 0;
};

// Components on a UI element implement these to hear the pointer. The event goes to the nearest node, from
// the top-most raycast target up through its ancestors, that has an active and enabled handler of that kind.
class PointerDownHandler
{
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent on release to the node that received the press, wherever the pointer is then.
class PointerUpHandler
{
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Sent on release when the pointer is released over the same node that received the press.
class PointerClickHandler
{
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
} // namespace platform
