// What a script on the page can ask the running game, as a desktop run answers with --replay targets and
// --summary: where a named UI element or world node is on the page, and the run's summary values.
#include "BrowserAutomation.h"

#include "platform/app/RunSummary.h"
#include "platform/input/Replay.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowTarget.h"

#include <cstdio>
#include <emscripten/emscripten.h>
#include <string>

void platform::KeepBrowserAutomation()
{
}

extern "C"
{
    // "x y" in CSS pixels of the canvas for the UI element or world node named `name`; empty when there is none.
    EMSCRIPTEN_KEEPALIVE const char* pinflow_page_locate(const char* name)
    {
        static std::string s_answer;
        s_answer.clear();
        const auto* window = dynamic_cast<const platform::WindowTarget*>(platform::RenderSystem::Get().Target());
        const std::optional<platform::Vector2> game = name ? platform::Replay::ResolveTarget(name) : std::nullopt;
        if (window && game)
        {
            const platform::Vector2 point = window->GameToWindow(*game);
            char text[64];
            std::snprintf(text, sizeof(text), "%.1f %.1f", static_cast<double>(point.x), static_cast<double>(point.y));
            s_answer = text;
        }
        return s_answer.c_str();
    }

    // The values a desktop run prints with --summary, as JSON.
    EMSCRIPTEN_KEEPALIVE const char* pinflow_page_summary()
    {
        static std::string s_answer;
        s_answer = platform::RunSummary::Values().dump();
        return s_answer.c_str();
    }
}
