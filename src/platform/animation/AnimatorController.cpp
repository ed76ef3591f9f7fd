/*
 * Looks up states by name or hash and checks a loaded controller for inconsistencies. The data
 * refers to states by name while playback uses indices, and FindState links the two for
 * DefaultState and Check. Check runs through the whole asset and gathers its failures instead of
 * stopping at the first.
 */
#include "AnimatorController.h"

#include "Animator.h"

#include "platform/data/LoadContext.h"

#include <cmath>
#include <cstdio>

namespace platform
{
PLATFORM_ASSET(AnimatorController, FIELD(m_states), FIELD(m_defaultState))

int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].m_name == name)
            return static_cast<int>(i);
    return -1;
}

// Hashes the names again on each call and returns the first match. Check rejects two states with
// equal hashes, because the later one could not be reached this way.
int AnimatorController::FindStateByHash(int32_t hash) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
        if (Animator::StringToHash(m_states[i].m_name) == hash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultState() const
{
    if (m_states.empty())
        return -1;
    int index = m_defaultState.empty() ? 0 : FindState(m_defaultState);
    // An unknown default name falls back to the first state, so -1 is returned only for an empty
    // list.
    return index < 0 ? 0 : index;
}

// %g drops trailing zeros: 1.5 prints as "1.5", where std::to_string would print "1.500000".
static std::string Seconds(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

bool AnimatorController::Check(LoadContext& ctx) const
{
    bool ok = true;
    auto fail = [&](const std::string& field, const std::string& message) {
        // Works on a copy so the caller's context keeps its own field name.
        LoadContext at = ctx;
        at.field = field;
        // Fail stands left of && so that it still runs once ok is false; swapped, later problems
        // would go unreported.
        ok = at.Fail(message) && ok;
    };
    if (!m_defaultState.empty() && FindState(m_defaultState) < 0)
        fail("m_defaultState", "no state named \"" + m_defaultState + "\"");
    for (size_t i = 0; i < m_states.size(); ++i)
    {
        const AnimatorState& state = m_states[i];
        const std::string at = "m_states[" + std::to_string(i) + "]";
        if (state.m_name.empty())
            fail(at + ".m_name", "a state needs a name");
        // Comparing only with earlier states tests each pair once and puts the failure on the
        // later of the two.
        for (size_t j = 0; j < i; ++j)
        {
            if (m_states[j].m_name == state.m_name)
                fail(at + ".m_name", "state \"" + state.m_name + "\" is named twice");
            else if (Animator::StringToHash(m_states[j].m_name) == Animator::StringToHash(state.m_name))
                fail(at + ".m_name", "states \"" + m_states[j].m_name + "\" and \"" + state.m_name +
                                         "\" have the same name hash; rename one");
        }
        if (!state.m_next.empty() && FindState(state.m_next) < 0)
            fail(at + ".m_next", "no state named \"" + state.m_next + "\"");
        if (!std::isfinite(state.m_speed))
            fail(at + ".m_speed", "the speed must be a finite number");
        if (!(state.m_nextFade >= 0.0f) || !std::isfinite(state.m_nextFade))
            fail(at + ".m_nextFade", "the fade must be zero or more");
        const AnimationClip& clip = state.m_clip;
        if (!(clip.m_length >= 0.0f) || !std::isfinite(clip.m_length))
            fail(at + ".m_clip.m_length", "the length must be zero or more seconds");
        for (size_t c = 0; c < clip.m_curves.size(); ++c)
        {
            const std::string curveAt = at + ".m_clip.m_curves[" + std::to_string(c) + "]";
            if (!IsValid(clip.m_curves[c].m_property))
                fail(curveAt + ".m_property", "not an animated property");
            if (clip.m_curves[c].m_curve.Length() == 0)
                fail(curveAt + ".m_curve", "the curve has no keys");
        }
        for (size_t e = 0; e < clip.m_events.size(); ++e)
        {
            const ClipEvent& event = clip.m_events[e];
            const std::string eventAt = at + ".m_clip.m_events[" + std::to_string(e) + "]";
            if (event.m_method.empty())
                fail(eventAt + ".m_method", "an event needs a method name");
            // Both ends are allowed: a 1 s clip accepts an event at 1.0 and rejects one at 1.01.
            // The negated form also rejects NaN, for which both comparisons are false.
            if (!(event.m_time >= 0.0f && event.m_time <= clip.m_length))
                fail(eventAt + ".m_time", "the time must lie within the clip (0 to " + Seconds(clip.m_length) + " s)");
        }
    }
    return ok;
}
} // namespace platform
