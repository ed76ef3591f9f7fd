/*
 * Measures pins as flat boxes with a ring and a round handle, and reports where they break the
 * layout rules. Describe takes the measurements relative to a chosen root, and both checks build
 * on it. CheckPin uses the pin's own node as root and compares the pin's parts with each other;
 * CheckLevel uses the level's root and compares the pins with the game area and with one another.
 * Findings are appended to the caller's list, and one pin may add several.
 */
#include "PinLayout.h"

#include "Key.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <cmath>
#include <sstream>

using platform::Vector2;
using platform::Vector3;

namespace
{
constexpr float SAME_PLACE = 0.02f; // world units: the handle sits on the drawn ring

Vector2 Flat(const Vector3& v)
{
    return {v.x, v.y};
}

std::string Number(float value)
{
    // Default stream formatting drops trailing zeros, so 0.5 reads "0.5" in a message, where
    // std::to_string would give "0.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// A point of `node`'s space in the plane of `root`.
Vector2 InRoot(const platform::Node& node, const platform::Node& root, const Vector3& local)
{
    return Flat(root.InverseTransformPoint(node.TransformPoint(local)));
}
} // namespace

// Works along the shaft's own axes, with `axis` of unit length. The excess over each half size is
// held at zero or above, so a point inside the box has distance 0. With half length 2 and half
// thickness 0.25, a point 2.3 along and 0.65 across exceeds them by 0.3 and 0.4, which gives 0.5.
float PinLayout::Shape::DistanceToShaft(Vector2 point) const
{
    const Vector2 d = point - centre;
    const Vector2 side(-axis.y, axis.x);
    const float along = std::max(std::fabs(glm::dot(d, axis)) - halfLength, 0.0f);
    const float across = std::max(std::fabs(glm::dot(d, side)) - halfThickness, 0.0f);
    return glm::length(Vector2(along, across));
}

// On failure `problem` holds the reason and `out` is left untouched, since it is written only
// after the last test.
bool PinLayout::Describe(const Key& pin, const platform::Node& root, Shape& out, std::string& problem)
{
    const platform::Node& node = pin.GetNode();
    const auto* shaft = node.GetComponent<platform::BoxCollider>();
    // A null handle and a collider of another kind both come out of the cast as null and share one
    // message.
    const auto* handle = dynamic_cast<const platform::SphereCollider*>(pin.m_handle.Get());
    if (!shaft)
    {
        problem = "a pin needs a BoxCollider for its shaft";
        return false;
    }
    if (!handle)
    {
        problem = "a pin needs its handle, a SphereCollider on the pin's node";
        return false;
    }
    const Vector3 c = shaft->m_center;
    const Vector3 size = glm::abs(shaft->m_size);
    // The midpoints of the box's four edges are transformed, not its size, so the rotation and
    // scale between node and root enter the measurements. The local +y end is the leading one,
    // where the ring belongs.
    const Vector2 tail = InRoot(node, root, c - Vector3(0, size.y * 0.5f, 0));
    const Vector2 lead = InRoot(node, root, c + Vector3(0, size.y * 0.5f, 0));
    const Vector2 left = InRoot(node, root, c - Vector3(size.x * 0.5f, 0, 0));
    const Vector2 right = InRoot(node, root, c + Vector3(size.x * 0.5f, 0, 0));
    const float length = glm::length(lead - tail);
    const float thickness = glm::length(right - left);
    // Written as negated comparisons so that NaN fails too; a zero length would otherwise reach
    // the division below.
    if (!(length > 0.0f) || !(thickness > 0.0f))
    {
        problem = "the shaft has no size";
        return false;
    }
    out.centre = (tail + lead) * 0.5f;
    out.axis = (lead - tail) / length;
    out.halfLength = length * 0.5f;
    out.halfThickness = thickness * 0.5f;
    out.ring = lead + out.axis * (thickness * RING_OFFSET);
    out.ringRadius = thickness * RING_RADIUS;
    out.handle = InRoot(node, root, handle->m_center);
    const Vector3 scale = glm::abs(node.LossyScale());
    // The larger scale counts, so the handle stays a circle: radius 0.3 under scales 1 and 2
    // becomes 0.6.
    out.handleRadius = std::fabs(handle->m_radius) * std::max(scale.x, scale.y);
    return true;
}

void PinLayout::CheckPin(const Key& pin, std::vector<Problem>& problems)
{
    const platform::Node& node = pin.GetNode();
    Shape shape;
    std::string problem;
    // With the pin's node as root the shaft runs along local y, which is why a message below can
    // quote ring.y. The checks after this return rely on the shaft and handle that Describe has
    // found.
    if (!Describe(pin, node, shape, problem))
    {
        problems.push_back({&pin, "m_handle", problem});
        return;
    }
    const platform::Collider* handle = pin.m_handle.Get();
    if (&handle->GetNode() != &node)
        problems.push_back({&pin, "m_handle", "the handle must be a collider on the pin's own node"});
    if (!handle->m_isTrigger)
        problems.push_back({&pin, "m_handle", "the handle must be a trigger, or it would hold things up"});
    if (shape.handleRadius < MIN_HANDLE_RADIUS)
        problems.push_back({&pin, "m_handle",
                            "the handle's radius " + Number(shape.handleRadius) + " is below " +
                                Number(MIN_HANDLE_RADIUS) + " (48 px across at 540x960)"});
    if (glm::length(shape.handle - shape.ring) > SAME_PLACE)
        problems.push_back(
            {&pin, "m_handle",
             "the handle must be centred on the drawn ring, " + Number(shape.ring.y) + " along the pin's up axis"});
    if (const auto* look = node.GetComponent<platform::ShapeRenderer>())
    {
        const auto* shaft = node.GetComponent<platform::BoxCollider>();
        // Absolute sizes are compared, so a mirrored drawing with a negative size still matches.
        const bool sameSize = glm::length(glm::abs(look->m_size) - Vector2(glm::abs(shaft->m_size))) <= SAME_PLACE;
        if (!sameSize || glm::length(look->m_offset - Flat(shaft->m_center)) > SAME_PLACE)
            problems.push_back({&pin, "", "the drawn pin and its BoxCollider must have one size and centre"});
    }
    // The tail must pass where the ring was, so nothing of the pin is left where it held things back.
    const float clear = shape.halfLength * 2.0f + shape.halfThickness * 2.0f * RING_OFFSET + shape.ringRadius;
    // The tolerance forgives a small shortfall: where 3.5 is needed, 3.49 passes and 3.4 is
    // reported.
    if (pin.m_moveDistance < clear - SAME_PLACE)
        problems.push_back(
            {&pin, "m_moveDistance",
             "a pin must slide at least its length with the ring (" + Number(clear) + ") to leave its place"});
}

void PinLayout::CheckLevel(const platform::Node& root, std::vector<Problem>& problems)
{
    struct Placed
    {
        const Key* pin;
        Shape shape;
    };
    std::vector<Placed> pins;
    for (const Key* pin : root.GetComponentsInChildren<Key>(true))
    {
        Shape shape;
        std::string ignored; // CheckPin reports a pin that cannot be measured
        // All shapes are measured against the level's root here, so they share one plane and can
        // be compared directly.
        if (Describe(*pin, root, shape, ignored))
            pins.push_back({pin, shape});
    }
    const Vector2 area(VIEW_HALF_WIDTH - EDGE_MARGIN, VIEW_HALF_HEIGHT - EDGE_MARGIN);
    const auto inside = [&area](Vector2 p, float radius) {
        // A circle fits when its extent on both axes does; radius 0 tests a bare point.
        return std::fabs(p.x) + radius <= area.x && std::fabs(p.y) + radius <= area.y;
    };
    for (const Placed& p : pins)
    {
        const Shape& s = p.shape;
        const Vector2 side(-s.axis.y, s.axis.x);
        bool shaftInside = true;
        // `a` picks the end and `b` the side of a corner. The area is a rectangle, so four corners
        // inside mean the whole shaft is inside.
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f})
                shaftInside =
                    shaftInside && inside(s.centre + s.axis * (a * s.halfLength) + side * (b * s.halfThickness), 0.0f);
        if (!shaftInside || !inside(s.ring, s.ringRadius))
            problems.push_back({p.pin, "",
                                "the pin must lie whole inside the game area, " + Number(area.x) + " by " +
                                    Number(area.y) + " units either side of the level's origin"});
    }
    for (size_t i = 0; i < pins.size(); ++i)
    {
        const Placed& p = pins[i];
        // Both orders of a pair are visited, because one pin's handle may cover the other's shaft
        // without the reverse being true.
        for (size_t j = 0; j < pins.size(); ++j)
        {
            const Placed& other = pins[j];
            if (i == j)
                continue;
            const std::string otherName = "'" + other.pin->GetNode().Path() + "'";
            if (other.shape.DistanceToShaft(p.shape.handle) < p.shape.handleRadius)
                problems.push_back({p.pin, "m_handle", "the handle lies over the shaft of " + otherName});
            // Handle overlap is mutual, so i < j reports it once, on the earlier pin. Two handles
            // of radius 0.3 clash at distance 0.5 but not at 0.7.
            if (i < j &&
                glm::length(p.shape.handle - other.shape.handle) < p.shape.handleRadius + other.shape.handleRadius)
                problems.push_back({p.pin, "m_handle", "the handle overlaps the handle of " + otherName});
        }
    }
}
