/*
 * Turns a JSON script into pointer and key events with frame numbers and plays them into Input's
 * queue. Load reads the text and passes it to Parse, which checks the events in turn, stops at the
 * first error and sorts them by frame. Feed, called with rising frame numbers, queues what has
 * fallen due, and the input takes effect at the next Input::Latch. Finished tells when everything
 * is fed and the last frame is reached. The list of target resolvers is shared by all replays.
 */
#include "Replay.h"

#include "Input.h"

#include "platform/app/Log.h"
#include "platform/data/Json.h"
#include "platform/data/JsonText.h"
#include "platform/data/LoadContext.h"

#include <algorithm>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform
{
namespace
{
// Names must match exactly, including case. KeyCode::None and Count have no name, so a script
// cannot send them.
std::optional<KeyCode> KeyFromName(const std::string& name)
{
    static const std::pair<const char*, KeyCode> keys[] = {
        {"A", KeyCode::A},   {"S", KeyCode::S},           {"D", KeyCode::D},         {"W", KeyCode::W},
        {"R", KeyCode::R},   {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
        {"F1", KeyCode::F1}, {"F2", KeyCode::F2}};
    for (auto& [n, k] : keys)
        if (name == n)
            return k;
    return std::nullopt;
}
std::vector<Replay::TargetResolver>& Resolvers()
{
    // Built on first use, so resolvers can be added even while other statics are still being
    // initialised.
    static std::vector<Replay::TargetResolver> resolvers;
    return resolvers;
}
} // namespace

void Replay::AddTargetResolver(TargetResolver resolver)
{
    Resolvers().push_back(std::move(resolver));
}
void Replay::ClearTargetResolvers()
{
    Resolvers().clear();
}

std::optional<Vector2> Replay::ResolveTarget(const std::string& name)
{
    // Asked in the order they were added; the first one that knows the name decides.
    for (auto& r : Resolvers())
        if (auto p = r(name))
            return p;
    return std::nullopt;
}

bool Replay::Load(const std::string& file, float dt, Replay& out, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = file + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, dt, out, error);
}

namespace
{
// Later than any run could reach (about 190 days at 60 frames a second), and far from overflowing a frame count.
constexpr int MAX_FRAME = 1'000'000'000;
// Times in replay files are decimal seconds: a time meant to fall on a frame may read a hair off it.
constexpr double FRAME_ROUNDING = 1e-6;

// Reads the frame an event or the run's end is due at; false with `error` naming what was wrong.
bool FrameFromSeconds(const Json& value, float dt, int& frame, std::string& error)
{
    if (!value.is_number())
    {
        error = "expected a number of seconds, found " + std::string(JsonTypeName(value));
        return false;
    }
    const double seconds = value.get<double>();
    const double frames = seconds / static_cast<double>(dt);
    // Written as negations so that NaN fails as well, such as 0 seconds divided by a dt of 0. The
    // upper bound also keeps the cast to int below in range.
    if (!(seconds >= 0.0) || !(frames < MAX_FRAME))
    {
        error = "expected seconds from 0 up to " + std::to_string(MAX_FRAME) + " frames, found " + value.dump();
        return false;
    }
    // With dt the float nearest 1/60, 0.05 seconds comes to about 2.9999998 frames. Rounding down
    // alone would give 2; the small addition makes it 3.
    frame = static_cast<int>(std::floor(frames + FRAME_ROUNDING));
    return true;
}

bool WholeFrame(const Json& value, int least, int& frame, std::string& error)
{
    // A number written with a decimal point is refused, even 5.0. The unsigned test comes first,
    // so a value too large for long long is turned away before it is read as one.
    const bool fits = value.is_number_integer() &&
                      !(value.is_number_unsigned() && value.get<unsigned long long>() > MAX_FRAME) &&
                      value.get<long long>() >= least && value.get<long long>() <= MAX_FRAME;
    if (!fits)
    {
        error = "expected a whole number of frames from " + std::to_string(least) + " to " + std::to_string(MAX_FRAME) +
                ", found " + value.dump();
        return false;
    }
    frame = static_cast<int>(value.get<long long>());
    return true;
}

// A text member, when present.
bool ReadText(const Json& e, const char* key, std::string& out, std::string& error)
{
    // An absent member is no error and leaves `out` as it was.
    if (!e.contains(key))
        return true;
    if (!e[key].is_string())
    {
        error = std::string("field '") + key + "': expected text, found " + JsonTypeName(e[key]);
        return false;
    }
    out = e[key].get<std::string>();
    return true;
}

bool ReadPixel(const Json& value, float& out)
{
    if (!value.is_number())
        return false;
    const double v = value.get<double>();
    // Checked before narrowing, since converting a double beyond float's range is undefined: 1e39
    // is refused.
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(v);
    return true;
}

bool ParseEvent(const Json& e, float dt, Replay::Event& ev, std::string& error)
{
    if (!e.is_object())
    {
        error = "expected an object";
        return false;
    }
    std::string why;
    // When an event has both, "frame" wins and "seconds" is not looked at.
    if (e.contains("frame"))
    {
        if (!WholeFrame(e["frame"], 1, ev.frame, why))
        {
            error = "field 'frame': " + why + " (the first frame is 1)";
            return false;
        }
    }
    else if (e.contains("seconds"))
    {
        if (!FrameFromSeconds(e["seconds"], dt, ev.frame, why))
        {
            error = "field 'seconds': " + why;
            return false;
        }
        // Time 0 belongs to frame 1, so 0.05 seconds at 60 frames a second, 3 whole frames, lands
        // on frame 4.
        ev.frame += 1;
    }
    else
    {
        error = "needs \"frame\" (a whole number) or \"seconds\"";
        return false;
    }
    if (!ReadText(e, "action", ev.action, error) || !ReadText(e, "target", ev.target, error) ||
        !ReadText(e, "key", ev.key, error))
        return false;
    static const char* actions[] = {"press", "move", "release", "tap", "key"};
    if (std::none_of(std::begin(actions), std::end(actions), [&](const char* a) { return ev.action == a; }))
    {
        error = "field 'action': expected press, move, release, tap or key";
        return false;
    }
    if (e.contains("position"))
    {
        const Json& p = e["position"];
        // Read into a local first, so the event gets a position only when both coordinates are
        // valid.
        Vector2 at;
        if (!p.is_array() || p.size() != 2 || !ReadPixel(p[0], at.x) || !ReadPixel(p[1], at.y))
        {
            error = "field 'position': expected [x, y] in pixels";
            return false;
        }
        ev.position = at;
    }
    if (e.contains("down"))
    {
        if (!e["down"].is_boolean())
        {
            error = "field 'down': expected true or false, found " + std::string(JsonTypeName(e["down"]));
            return false;
        }
        ev.down = e["down"].get<bool>();
    }
    // Feed dereferences this lookup without a test, so an unknown name must not get past here.
    if (ev.action == "key" && !KeyFromName(ev.key))
    {
        error = "field 'key': unknown key \"" + ev.key + "\"";
        return false;
    }
    // A release may come without a place, because Feed then uses the pointer's current position.
    if (ev.action != "key" && !ev.position && ev.target.empty() && ev.action != "release")
    {
        error = "needs \"position\" or \"target\"";
        return false;
    }
    return true;
}
} // namespace

bool Replay::Parse(const std::string& text, const std::string& file, float dt, Replay& out, std::string& error)
{
    Json j;
    std::string why;
    if (!ParseJsonText(text, j, why))
    {
        error = file + ": " + why;
        return false;
    }
    // A bare array works as well as an object with "events", but only the object can set an end.
    const Json* list = j.is_array() ? &j : (j.is_object() && j.contains("events") ? &j["events"] : nullptr);
    if (!list || !list->is_array())
    {
        error = file + ": expected {\"events\": [...]}";
        return false;
    }
    // From here on `out` is overwritten: a later failure leaves it with the events read so far,
    // while bad JSON leaves it untouched.
    out = Replay();
    for (size_t i = 0; i < list->size(); ++i)
    {
        Event ev;
        if (!ParseEvent((*list)[i], dt, ev, why))
        {
            error = file + ": event " + std::to_string(i) + ": " + why;
            return false;
        }
        out.m_events.push_back(ev);
    }
    // The run may go on past the last event, to see what the input led to.
    if (j.is_object() && j.contains("endSeconds"))
    {
        // Called for its type and range checks; the frame it stores is replaced below. An end
        // rounds up where an event rounds down: 0.06 seconds at 60 frames a second is about 3.6
        // frames, so the run ends with frame 4.
        if (!FrameFromSeconds(j["endSeconds"], dt, out.m_endFrame, why))
        {
            error = file + ": field 'endSeconds': " + why;
            return false;
        }
        // The run ends with the frame that reaches the time.
        out.m_endFrame = static_cast<int>(std::ceil(j["endSeconds"].get<double>() / dt - FRAME_ROUNDING));
    }
    // Read after "endSeconds", so it wins when both are given.
    if (j.is_object() && j.contains("endFrame"))
    {
        if (!WholeFrame(j["endFrame"], 0, out.m_endFrame, why))
        {
            error = file + ": field 'endFrame': " + why;
            return false;
        }
    }
    // Feed walks the list once from front to back and needs it in frame order. Stability keeps the
    // file's order within a frame, so a press written before a release stays before it.
    std::stable_sort(out.m_events.begin(), out.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

void Replay::Feed(int frame, const TargetResolver& resolver)
{
    // Releases go out before new events. With taps at frames 5 and 6, the first must be let go
    // before the second presses, or Latch would ignore that press because the button is still
    // held.
    for (auto it = m_pendingReleases.begin(); it != m_pendingReleases.end();)
    {
        if (it->first <= frame)
        {
            Input::QueuePointer(Input::PointerAction::Release, it->second);
            it = m_pendingReleases.erase(it);
        }
        else
            ++it;
    }
    // Compares with <= so that events of skipped frames are still fed, late but in order.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
    {
        const Event& e = m_events[m_next++];
        if (e.action == "key")
        {
            Input::QueueKey(*KeyFromName(e.key), e.down);
            continue;
        }
        std::optional<Vector2> position = e.position;
        // A target takes precedence over a position and is looked up now, not at load, so it gives
        // the place the target has at this frame. If it is not found the event is dropped for
        // good, since m_next has already moved on.
        if (!e.target.empty())
        {
            position = resolver ? resolver(e.target) : std::nullopt;
            if (!position)
            {
                Log::Error("Replay: no target named \"" + e.target + "\" at frame " + std::to_string(frame));
                continue;
            }
        }
        // This is the position as of the last latch; moves queued in this same call do not show in
        // it yet.
        Vector2 at = position.value_or(Vector2(Input::MousePosition()));
        if (e.action == "press")
            Input::QueuePointer(Input::PointerAction::Press, at);
        else if (e.action == "move")
            Input::QueuePointer(Input::PointerAction::Move, at);
        else if (e.action == "release")
            Input::QueuePointer(Input::PointerAction::Release, at);
        else if (e.action == "tap")
        {
            // A tap is a press this frame and a release the next.
            Input::QueuePointer(Input::PointerAction::Press, at);
            // Counted from the frame being fed, not from e.frame, so a tap fed late still stays
            // down until the next frame.
            m_pendingReleases.emplace_back(frame + 1, at);
        }
    }
}

bool Replay::Finished(int frame) const
{
    // Both are needed: the script may ask to run on after its last event, and a late tap may still
    // owe its release after the last frame has passed.
    return AllFed() && frame >= LastFrame();
}

bool Replay::AllFed() const
{
    return m_next >= m_events.size() && m_pendingReleases.empty();
}

int Replay::LastFrame() const
{
    // An end set too early does not cut events off: with an end of 10 and a tap at 12 the result
    // is 13. The whole list is searched because a tap counts one frame more than another event
    // sorted after it at the same frame.
    int last = m_endFrame;
    for (const auto& e : m_events)
        last = std::max(last, e.action == "tap" ? e.frame + 1 : e.frame);
    return last;
}
} // namespace platform
