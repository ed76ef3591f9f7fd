/*
 * Runs coroutines until they wait, and resumes them when the wait is over. Start runs the body at
 * once up to its first suspension, where SuspendOn records what it waits for; the frame and
 * physics passes then resume what is due. The scheduler owns each root frame and destroys it in
 * Finish. Finished entries stay listed until Compact, so the passes can go by index.
 */
#include "RoutineScheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform
{
coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(coroutine_handle<promise_type> h) noexcept
{
    promise_type& p = h.promise();
    // An awaited routine hands control straight back to its awaiter; only one without an awaiter
    // marks the whole state done.
    if (p.continuation)
        return p.continuation;
    if (p.state)
        p.state->done = true;
    return noop_coroutine();
}

namespace detail
{
void SuspendOn(RoutineState* state, coroutine_handle<> handle, RoutineWait wait, double seconds)
{
    if (!state)
        return;
    // This may be a nested routine rather than the root, so a resume goes straight to where the
    // wait began.
    state->resumePoint = handle;
    state->wait = wait;
    state->suspendFrame = Time::frameCount;
    if (wait == RoutineWait::ScaledSeconds)
        state->until = Time::timeAsDouble + seconds;
    else if (wait == RoutineWait::RealSeconds)
        state->until = Time::unscaledTimeAsDouble + seconds;
}
} // namespace detail

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine)
{
    auto handle = routine.Release();
    if (!handle)
        return {};
    auto state = std::make_unique<RoutineState>();
    state->id = m_nextId++;
    state->owner = owner;
    state->root = handle;
    state->resumePoint = handle;
    // Must be set before the first resume, as the body's waits find their state through it.
    handle.promise().state = state.get();
    RoutineState& ref = *state;
    m_states.push_back(std::move(state));
    RoutineHandle result{ref.id};
    Resume(ref);
    if (m_resumeDepth == 0)
        Compact();
    return result;
}

void RoutineScheduler::Resume(RoutineState& state)
{
    state.wait = RoutineWait::None;
    state.running = true;
    // While the depth is above zero, Start, Stop and StopAll leave m_states uncompacted, so loops
    // further up the stack keep their indexes.
    ++m_resumeDepth;
    state.resumePoint.resume();
    --m_resumeDepth;
    state.running = false;
    if (state.stopRequested || state.done)
        Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state)
{
    if (state.running)
    {
        // A routine that stops itself ends at its next suspension.
        state.stopRequested = true;
        return;
    }
    if (state.root)
    {
        // The handle is cleared before the destroy, since destructors of the routine's locals may
        // call back into the scheduler and must not destroy the frame twice.
        auto root = state.root;
        state.root = {};
        root.destroy();
    }
    state.done = true;
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    for (auto& s : m_states)
        if (s->id == handle.id && !s->done)
            Finish(*s);
    if (m_resumeDepth == 0)
        Compact();
}

void RoutineScheduler::StopAll(const Component* owner)
{
    for (auto& s : m_states)
        if (s->owner == owner && !s->done)
            Finish(*s);
    if (m_resumeDepth == 0)
        Compact();
}

void RoutineScheduler::StopEverything()
{
    for (auto& s : m_states)
    {
        s->running = false;
        Finish(*s);
    }
    m_states.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    // A routine asked to stop counts as ended at once, even while its body is still running.
    return std::any_of(m_states.begin(), m_states.end(),
                       [&](const auto& s) { return s->id == handle.id && !s->done && !s->stopRequested; });
}

void RoutineScheduler::ResumeFrameWaits()
{
    // Routines started during this pass wait for the next one.
    size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i)
    {
        RoutineState& s = *m_states[i];
        // The frame check holds a wait begun in this frame over to a later one, so even zero
        // seconds takes a frame.
        if (s.done || s.stopRequested || s.running || s.suspendFrame >= Time::frameCount)
            continue;
        bool ready = false;
        switch (s.wait)
        {
        case RoutineWait::Frame:
            ready = true;
            break;
        case RoutineWait::ScaledSeconds:
            ready = Time::timeAsDouble >= s.until;
            break;
        case RoutineWait::RealSeconds:
            ready = Time::unscaledTimeAsDouble >= s.until;
            break;
        default:
            break;
        }
        if (ready)
            Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumePhysicsWaits()
{
    size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i)
    {
        RoutineState& s = *m_states[i];
        // There is no frame check here, so several physics steps in one frame can each resume the
        // same routine.
        if (!s.done && !s.stopRequested && !s.running && s.wait == RoutineWait::PhysicsStep)
            Resume(s);
    }
    Compact();
}

void RoutineScheduler::Compact()
{
    std::erase_if(m_states, [](const std::unique_ptr<RoutineState>& s) { return s->done && !s->running; });
}
} // namespace platform
