#pragma once

#include "platform/math/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform
{
// Timed input read from a replay file and fed to Input at its frames.
// File: {"events": [{"frame": 30 | "seconds": 0.5, "action": "press"|"move"|"release"|"tap"|"key",
//                    "position": [x, y] | "target": "Name", "key": "A", "down": true}, ...],
//        "endSeconds": 8 | "endFrame": 480}   (optional: keep running until then)
class Replay
{
  public:
    struct Event
    {
        int frame = 0;      // the frame whose input latch sees the event (1 = the first frame)
        std::string action; // press, move, release, tap, key
        std::optional<Vector2> position;
        std::string target; // a named world node or UI element, resolved when the event is due
        std::string key;
        bool down = true;
    };

    // Resolves a named target to a pixel position when its event is due.
    using TargetResolver = std::function<std::optional<Vector2>(const std::string& name)>;

    // Engine services (UI, gameplay) add resolvers for what they can find by name; the first answer wins.
    static void AddTargetResolver(TargetResolver resolver);
    static std::optional<Vector2> ResolveTarget(const std::string& name);
    static void ClearTargetResolvers();

    static bool Load(const std::string& file, float dt, Replay& out, std::string& error);
    static bool Parse(const std::string& text, const std::string& file, float dt, Replay& out, std::string& error);

    // Queues the events due at this frame; call before Engine::Tick.
    void Feed(int frame, const TargetResolver& resolver);
    bool Finished(int frame) const; // every event fed and the release after a tap done
    bool AllFed() const;            // the same, whatever the end frame
    int LastFrame() const;
    const std::vector<Event>& Events() const
    {
        return m_events;
    }

  private:
    std::vector<Event> m_events;
    size_t m_next = 0;
    int m_endFrame = 0;
    std::vector<std::pair<int, Vector2>> m_pendingReleases;
};
} // namespace platform
