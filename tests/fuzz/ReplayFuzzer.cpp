// Feeds arbitrary bytes to the replay reader. Reading must never crash or hang; a replay it accepts must feed its
// events at their frames without running past the end it reports.
#include "platform/app/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Replay replay;
    std::string error;
    if (!platform::Replay::Parse(text, "fuzz.json", 1.0f / 60.0f, replay, error))
        return 0;
    const int last = replay.LastFrame();
    // Named targets resolve to a fixed point, or to nothing for names starting with "-".
    auto resolver = [](const std::string& name) -> std::optional<platform::Vector2> {
        if (!name.empty() && name.front() == '-')
            return std::nullopt;
        return platform::Vector2(270.0f, 480.0f);
    };
    // Only the frames where something is due, so a far end frame costs nothing.
    for (const auto& event : replay.Events())
    {
        if (event.frame < 1 || event.frame > last)
            __builtin_trap();
        replay.Feed(event.frame, resolver);
        replay.Feed(event.frame + 1, resolver);
    }
    if (!replay.Finished(last))
        __builtin_trap();
    platform::Input::Reset();
    return 0;
}
