#include "Replay.h"

#include "Input.h"

#include "platform/app/Log.h"
#include "platform/data/Json.h"

#include <algorithm>

#include <cmath>
#include <fstream>
#include <sstream>

namespace platform
{
namespace
{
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

bool Replay::Parse(const std::string& text, const std::string& file, float dt, Replay& out, std::string& error)
{
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
    {
        error = file + ": invalid JSON";
        return false;
    }
    const Json& list = j.is_array() ? j : j.value("events", Json());
    if (!list.is_array())
    {
        error = file + ": expected {\"events\": [...]}";
        return false;
    }
    out = Replay();
    for (size_t i = 0; i < list.size(); ++i)
    {
        const Json& e = list[i];
        std::string where = file + ": event " + std::to_string(i);
        if (!e.is_object())
        {
            error = where + ": expected an object";
            return false;
        }
        Event ev;
        if (e.contains("frame") && e["frame"].is_number_integer())
            ev.frame = e["frame"].get<int>();
        else if (e.contains("seconds") && e["seconds"].is_number())
            ev.frame = static_cast<int>(std::floor(e["seconds"].get<double>() / dt + 1e-6)) + 1;
        else
        {
            error = where + ": needs \"frame\" (a whole number) or \"seconds\"";
            return false;
        }
        if (ev.frame < 1)
        {
            error = where + ": the first frame is 1";
            return false;
        }
        ev.action = e.value("action", std::string());
        static const char* actions[] = {"press", "move", "release", "tap", "key"};
        if (std::none_of(std::begin(actions), std::end(actions), [&](const char* a) { return ev.action == a; }))
        {
            error = where + ": field 'action': expected press, move, release, tap or key";
            return false;
        }
        if (e.contains("position"))
        {
            const Json& p = e["position"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            {
                error = where + ": field 'position': expected [x, y] in pixels";
                return false;
            }
            ev.position = Vector2(p[0].get<float>(), p[1].get<float>());
        }
        ev.target = e.value("target", std::string());
        ev.key = e.value("key", std::string());
        ev.down = e.value("down", true);
        if (ev.action == "key" && !KeyFromName(ev.key))
        {
            error = where + ": field 'key': unknown key \"" + ev.key + "\"";
            return false;
        }
        if (ev.action != "key" && !ev.position && ev.target.empty() && ev.action != "release")
        {
            error = where + ": needs \"position\" or \"target\"";
            return false;
        }
        out.m_events.push_back(ev);
    }
    // The run may go on past the last event, to see what the input led to.
    if (j.is_object() && j.contains("endSeconds"))
    {
        if (!j["endSeconds"].is_number())
        {
            error = file + ": field 'endSeconds': expected a number of seconds";
            return false;
        }
        out.m_endFrame = static_cast<int>(std::ceil(j["endSeconds"].get<double>() / dt - 1e-6));
    }
    if (j.is_object() && j.contains("endFrame"))
    {
        if (!j["endFrame"].is_number_integer())
        {
            error = file + ": field 'endFrame': expected a whole number";
            return false;
        }
        out.m_endFrame = j["endFrame"].get<int>();
    }
    std::stable_sort(out.m_events.begin(), out.m_events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

void Replay::Feed(int frame, const TargetResolver& resolver)
{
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
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
    {
        const Event& e = m_events[m_next++];
        if (e.action == "key")
        {
            Input::QueueKey(*KeyFromName(e.key), e.down);
            continue;
        }
        std::optional<Vector2> position = e.position;
        if (!e.target.empty())
        {
            position = resolver ? resolver(e.target) : std::nullopt;
            if (!position)
            {
                Log::Error("Replay: no target named \"" + e.target + "\" at frame " + std::to_string(frame));
                continue;
            }
        }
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
            m_pendingReleases.emplace_back(frame + 1, at);
        }
    }
}

bool Replay::Finished(int frame) const
{
    return AllFed() && frame >= LastFrame();
}

bool Replay::AllFed() const
{
    return m_next >= m_events.size() && m_pendingReleases.empty();
}

int Replay::LastFrame() const
{
    int last = m_endFrame;
    for (const auto& e : m_events)
        last = std::max(last, e.action == "tap" ? e.frame + 1 : e.frame);
    return last;
}
} // namespace platform
