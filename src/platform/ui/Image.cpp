/*
 * Cuts an image's rectangle down to the part its fill settings leave visible. Straight fills
 * shrink the rectangle along one axis; radial ones choose a centre, a start angle and a sweep, and
 * Fan then follows the rectangle's edge between the two points Exit finds. Angles are degrees,
 * counter-clockwise from the positive x axis, with y pointing up.
 */
#include "Image.h"

#include "RectTransform.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace platform
{
namespace
{
Vector2 Corner(const UIRect& r, float fx, float fy)
{
    return {r.x + r.width * fx, r.y + r.height * fy};
}

// Where a ray from `centre` (inside the rectangle or on its edge) at `degrees` leaves the rectangle.
Vector2 Exit(const UIRect& r, Vector2 centre, float degrees)
{
    const float radians = degrees * math::DEG2RAD;
    const Vector2 d(std::cos(radians), std::sin(radians));
    constexpr float TINY = 1e-6f;
    // The nearer of the two sides the ray heads for is where it leaves. From the bottom left of a
    // 100 by 50 rectangle at 45 degrees, the top is reached at about 70.7 and the right side at
    // about 141.4, so the exit is (50, 50). A direction component near zero is skipped to avoid
    // dividing by it.
    float t = std::numeric_limits<float>::infinity();
    if (d.x > TINY)
        t = std::min(t, (r.x + r.width - centre.x) / d.x);
    else if (d.x < -TINY)
        t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > TINY)
        t = std::min(t, (r.y + r.height - centre.y) / d.y);
    else if (d.y < -TINY)
        t = std::min(t, (r.y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
}

// A fan from `centre` over the angles [from, from + sweep], counter-clockwise, following the rectangle's edge.
std::vector<Vector2> Fan(const UIRect& r, Vector2 centre, float from, float sweep)
{
    std::vector<Vector2> points{centre, Exit(r, centre, from)};
    struct Turn
    {
        float offset;
        Vector2 corner;
    };
    std::vector<Turn> turns;
    for (Vector2 corner : {r.Min(), Corner(r, 1, 0), r.Max(), Corner(r, 0, 1)})
    {
        const Vector2 d = corner - centre;
        // A corner that is the centre itself has no direction, and it is already the first point.
        if (glm::length(d) < 1e-6f)
            continue;
        const float angle = std::atan2(d.y, d.x) * math::RAD2DEG;
        // Measured from the start of the sweep, so corners sort in the order the sweep meets them:
        // with `from` at 270, a corner at 45 degrees gets offset 135.
        const float offset = math::Repeat(angle - from, 360.0f);
        // Corners at either end of the sweep are left out because the Exit points already cover
        // them.
        if (offset > 1e-4f && offset < sweep - 1e-4f)
            turns.push_back({offset, corner});
    }
    std::sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) { return a.offset < b.offset; });
    for (const Turn& t : turns)
        points.push_back(t.corner);
    // A full turn ends where it began, closing the fan.
    points.push_back(Exit(r, centre, from + sweep));
    return points;
}
} // namespace

void Image::SetFillAmount(float amount)
{
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vector2> Image::FillPolygon(const UIRect& r) const
{
    const auto box = [](const UIRect& b) {
        return std::vector<Vector2>{b.Min(), Corner(b, 1, 0), b.Max(), Corner(b, 0, 1)};
    };
    if (m_type != Type::Filled)
        return box(r);
    // The field is public and can be set without SetFillAmount, so it is clamped here too.
    const float amount = std::clamp(m_fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return {};
    const int origin = m_fillOrigin;
    // Keeps the index inside the four-entry tables: an origin of 7 reads as 3. The straight fills
    // test only for 1 and treat other values as left or bottom.
    const size_t corner = static_cast<size_t>(origin < 0 ? 0 : (origin > 3 ? 3 : origin));
    switch (m_fillMethod)
    {
    case FillMethod::Horizontal: {
        const float w = r.width * amount;
        return box({origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height});
    }
    case FillMethod::Vertical: {
        const float h = r.height * amount;
        return box({r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h});
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180: {
        // Each origin fixes a centre and a range of directions [low, low + span], counter-clockwise.
        // Clockwise fills start at the range's counter-clockwise end.
        struct Sector
        {
            float cx, cy, low;
        };
        const bool quarter = m_fillMethod == FillMethod::Radial90;
        static constexpr Sector QUARTERS[4] = {{0, 0, 0}, {0, 1, -90}, {1, 1, 180}, {1, 0, 90}};
        static constexpr Sector HALVES[4] = {{0.5f, 0, 0}, {0, 0.5f, -90}, {0.5f, 1, 180}, {1, 0.5f, 90}};
        const Sector& s = (quarter ? QUARTERS : HALVES)[corner];
        const float span = quarter ? 90.0f : 180.0f;
        const float sweep = span * amount;
        // A quarter fill from the bottom left at amount 0.25 sweeps 22.5 degrees: clockwise it
        // covers 67.5 to 90, counter-clockwise 0 to 22.5.
        const float from = m_fillClockwise ? s.low + span - sweep : s.low;
        return Fan(r, Corner(r, s.cx, s.cy), from, sweep);
    }
    case FillMethod::Radial360: {
        static constexpr float STARTS[4] = {270.0f, 0.0f, 90.0f, 180.0f};
        const float start = STARTS[corner];
        const float sweep = 360.0f * amount;
        return Fan(r, r.Center(), m_fillClockwise ? start - sweep : start, sweep);
    }
    }
    return box(r);
}

std::vector<Vector2> Image::FillPolygon() const
{
    RectTransform* rect = GetRectTransform();
    return rect ? FillPolygon(rect->LocalRect()) : std::vector<Vector2>{};
}

PLATFORM_COMPONENT(Image, inherits<Graphic>(), FIELD(m_sprite), FIELD(m_type), FIELD(m_fillMethod), FIELD(m_fillOrigin),
                   FIELD(m_fillAmount), FIELD(m_fillClockwise), FIELD(m_preserveAspect));
} // namespace platform
