/*
 * Plays the states of a controller on a node, blending two of them during a cross-fade. Play and
 * CrossFade only store a request; Advance applies it, moves time, writes the pose and then calls
 * the clip events it passed. Positions are normalised: 1.0 is one clip length, and looping states
 * count on beyond it. Events are queued while time moves and called last, so their handlers see
 * the finished pose and may change or destroy the animator. AnimatorSystem holds the enabled
 * animators, and bindings are renewed when the controller differs from the bound one.
 */
#include "Animator.h"

#include "AnimatorSystem.h"

#include "platform/app/Log.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>

namespace platform
{
PLATFORM_COMPONENT(Animator, FIELD(m_controller), FIELD(m_speed), FIELD(m_unscaledTime), FIELD(m_keepStateOnDisable))

namespace
{
// 32-bit FNV-1a: a name hashes the same on every run and build.
constexpr uint32_t FNV_OFFSET_BASIS = 2166136261u, FNV_PRIME = 16777619u;

// Calls a designer-callable method on every component of the node registered with one; false when none has it.
bool SendMessage(Node& node, const std::string& method)
{
    const auto& registry = ComponentRegistry::Instance();
    // Collected first and held weakly, because a called method may add, remove or destroy
    // components while the loop runs.
    std::vector<Weak<Component>> receivers;
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        receivers.emplace_back(node.ComponentAt(i));
    bool received = false;
    const Json noArgument;
    for (const auto& weak : receivers)
    {
        Component* component = weak.Get();
        if (!component || component->IsMarkedForDestroy())
            continue;
        // On a reference, typeid gives the component's real class; on the pointer it would give
        // the pointer type.
        const Component& ref = *component;
        const RegisteredType* type = registry.FindByType(typeid(ref));
        const MethodInfo* info = type ? registry.FindMethod(*type, method) : nullptr;
        if (!info)
            continue;
        received = true;
        info->call(*component, noArgument);
    }
    return received;
}

// Loops passed in one advance whose events are still called; more means the clip is far shorter than a frame.
constexpr int MAX_EVENT_LOOPS = 16;
} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    return shortNameHash == Animator::StringToHash(name);
}

int32_t Animator::StringToHash(std::string_view name)
{
    uint32_t hash = FNV_OFFSET_BASIS;
    for (char c : name)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= FNV_PRIME;
    }
    // The same 32 bits read as signed, so hashes can be negative: "a" gives 3826002220, returned
    // as -468965076.
    return static_cast<int32_t>(hash);
}

void Animator::Awake()
{
    ResetToDefault();
}

void Animator::OnEnable()
{
    if (!m_registered)
    {
        AnimatorSystem::Get().Add(*this);
        m_registered = true;
    }
}

void Animator::OnDisable()
{
    if (m_registered)
    {
        if (AnimatorSystem* system = AnimatorSystem::Find())
            system->Remove(*this);
        m_registered = false;
    }
    if (!m_keepStateOnDisable)
        ResetToDefault();
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    m_controller = std::move(controller);
    // Forces a rebind in the next Advance. Controllers are compared by address, and a new one
    // could be allocated where the old one was.
    m_boundController = nullptr;
    m_bindings.Clear();
    ResetToDefault();
}

void Animator::Rebind()
{
    m_boundController = m_controller.get();
    if (m_controller)
        m_bindings.Bind(GetNode(), *m_controller, GetNode().name);
    else
        m_bindings.Clear();
}

void Animator::ResetToDefault()
{
    // A reset also drops a Play or CrossFade that has not been applied yet. Without a controller
    // the index is -1, for which StateAt returns null.
    m_request = {};
    m_fading = false;
    m_next = {};
    m_current = {};
    m_current.index = m_controller ? m_controller->DefaultState() : -1;
}

const AnimatorState* Animator::StateAt(int index) const
{
    if (!m_controller || index < 0 || static_cast<size_t>(index) >= m_controller->m_states.size())
        return nullptr;
    return &m_controller->m_states[index];
}

// The state changes at the next Advance; until then GetCurrentStateInfo reports the old one. An
// unknown name logs a warning and leaves an earlier request in place.
void Animator::Play(std::string_view stateName, float normalizedTime)
{
    int index = m_controller ? m_controller->FindState(stateName) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on '" + GetNode().name + "': no state named '" + std::string(stateName) + "'");
        return;
    }
    QueueRequest(index, false, normalizedTime, 0.0f);
}

void Animator::PlayByHash(int32_t stateHash, float normalizedTime)
{
    int index = m_controller ? m_controller->FindStateByHash(stateHash) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on '" + GetNode().name + "': no state with hash " + std::to_string(stateHash));
        return;
    }
    QueueRequest(index, false, normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, float normalizedOffset)
{
    int index = m_controller ? m_controller->FindState(stateName) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on '" + GetNode().name + "': no state named '" + std::string(stateName) + "'");
        return;
    }
    QueueRequest(index, true, normalizedOffset, normalizedDuration);
}

void Animator::CrossFadeByHash(int32_t stateHash, float normalizedDuration, float normalizedOffset)
{
    int index = m_controller ? m_controller->FindStateByHash(stateHash) : -1;
    if (index < 0)
    {
        Log::Warning("Animator on '" + GetNode().name + "': no state with hash " + std::to_string(stateHash));
        return;
    }
    QueueRequest(index, true, normalizedOffset, normalizedDuration);
}

void Animator::QueueRequest(int index, bool fade, float normalizedTime, float duration)
{
    // There is one slot, so a second request before the next advance replaces the first. A fade
    // with no duration becomes a plain switch.
    m_request.set = true;
    m_request.fade = fade && duration > 0.0f;
    m_request.index = index;
    m_request.normalizedTime = normalizedTime;
    m_request.duration = duration;
}

AnimatorStateInfo Animator::InfoOf(const PlayingState& playing) const
{
    AnimatorStateInfo info;
    const AnimatorState* state = StateAt(playing.index);
    if (!state)
        return info;
    info.shortNameHash = StringToHash(state->m_name);
    // Not wrapped for loops: 2.25 means a quarter into the third pass.
    info.normalizedTime = static_cast<float>(playing.normalized);
    info.length = state->m_clip.m_length;
    info.speed = state->m_speed;
    info.loop = state->m_loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const
{
    return InfoOf(m_current);
}

AnimatorStateInfo Animator::GetNextStateInfo() const
{
    return m_fading ? InfoOf(m_next) : AnimatorStateInfo{};
}

float Animator::GetCurrentClipLength() const
{
    const AnimatorState* state = StateAt(m_current.index);
    return state ? state->m_clip.m_length : 0.0f;
}

bool Animator::HasState(int32_t stateHash) const
{
    return m_controller && m_controller->FindStateByHash(stateHash) >= 0;
}

bool Animator::EvaluatedThisFrame() const
{
    return m_evaluatedFrame == Time::frameCount;
}

void Animator::Advance(float deltaSeconds)
{
    if (!m_controller || m_controller->m_states.empty())
        return;
    // Keeps the controller alive while events run, whatever they do to this animator.
    std::shared_ptr<AnimatorController> controller = m_controller;
    if (m_boundController != controller.get())
        Rebind();
    // The stored indices may not fit the present controller. Playback then falls back to its
    // default state from the beginning.
    if (!StateAt(m_current.index) || (m_fading && !StateAt(m_next.index)))
    {
        m_fading = false;
        m_current = {controller->DefaultState(), 0.0, false};
    }

    // 1. A Play or CrossFade requested since the last advance.
    ApplyRequest();
    // 2. Time: the blend and both its states, or the current state and the transitions it reaches.
    m_fired.clear();
    // A negative result plays backwards; AdvanceCurrent then takes no transitions and QueueEvents
    // queues no events for a clip that has a length.
    const double seconds = static_cast<double>(deltaSeconds) * m_speed;
    if (m_fading)
        AdvanceFade(seconds);
    else
        AdvanceCurrent(seconds);
    // 3. The pose, every bound property.
    WritePose();
    // Set before the events are called, so a handler that asks EvaluatedThisFrame gets true.
    m_evaluatedFrame = Time::frameCount;
    // 4. Clip events passed in step 2, in the order they were passed.
    DispatchEvents();
}

void Animator::ApplyRequest()
{
    if (!m_request.set)
        return;
    // Copied and cleared first, so the request is used up even when its index no longer fits the
    // controller.
    PendingRequest request = m_request;
    m_request = {};
    if (!StateAt(request.index))
        return;
    if (!request.fade)
    {
        m_fading = false;
        m_current = {request.index, request.normalizedTime, false};
        return;
    }
    // A blend already running ends at once; the new one starts from its target.
    if (m_fading)
    {
        m_current = m_next;
        m_fading = false;
    }
    Enter(request.index, request.normalizedTime, request.duration);
}

void Animator::Enter(int index, double normalized, float fade)
{
    const AnimatorState* from = StateAt(m_current.index);
    // The fade is a share of the clip being left: 0.25 of a 2 second clip blends for 0.5 seconds.
    // A zero-length clip gives 0 and so switches at once.
    const double fadeSeconds = from ? static_cast<double>(fade) * from->m_clip.m_length : 0.0;
    if (fadeSeconds <= math::EPSILON)
    {
        m_fading = false;
        m_current = {index, normalized, false};
        return;
    }
    m_next = {index, normalized, false};
    m_fading = true;
    m_fadeSeconds = fadeSeconds;
    m_fadeElapsed = 0.0;
}

void Animator::AdvanceCurrent(double seconds)
{
    const auto& states = m_controller->m_states;
    // A chain of transitions taken in one advance visits each state at most once.
    for (size_t hops = 0; hops <= states.size(); ++hops)
    {
        const AnimatorState& state = states[m_current.index];
        const int next = state.m_next.empty() ? -1 : m_controller->FindState(state.m_next);
        const double from = m_current.normalized;
        // The first advance after entry includes its starting point, so an event at time 0 is
        // called. Later advances leave it out, because the one before already covered it.
        const bool inclusive = !m_current.advanced;
        const double length = state.m_clip.m_length;
        if (length <= math::EPSILON)
        {
            // A zero-length clip is over once played; its transition waits for the next advance, so the
            // state is seen for one frame.
            const bool wasAdvanced = m_current.advanced;
            m_current.normalized = std::max(from, 1.0);
            m_current.advanced = true;
            QueueEvents(m_current, from, inclusive);
            if (!wasAdvanced || next < 0 || seconds <= 0.0)
                return;
            Enter(next, 0.0, state.m_nextFade);
        }
        else
        {
            const double rate = state.m_speed / length; // normalised time per second
            const double to = from + seconds * rate;
            // Staying is decided without m_loop: a looping state that names a next state also
            // leaves it at the end of its first pass.
            if (next < 0 || seconds <= 0.0 || rate <= 0.0 || to < 1.0)
            {
                m_current.normalized = to;
                m_current.advanced = true;
                QueueEvents(m_current, from, inclusive);
                return;
            }
            // The time needed to reach the end. A 2 second clip at speed 1, at 0.9 with 0.5
            // seconds to go, has rate 0.5 and would reach 1.15; it uses 0.2 seconds, and 0.3 carry
            // over to the next state.
            const double used = std::max(0.0, (1.0 - from) / rate);
            m_current.normalized = std::max(from, 1.0);
            m_current.advanced = true;
            QueueEvents(m_current, from, inclusive);
            seconds = std::max(0.0, seconds - used);
            Enter(next, 0.0, state.m_nextFade);
        }
        // If Enter began a blend, the remaining time goes into it. Otherwise it switched at once,
        // and the loop goes on with the new state.
        if (m_fading)
        {
            AdvanceFade(seconds);
            return;
        }
    }
}

void Animator::AdvanceFree(PlayingState& playing, double seconds)
{
    const AnimatorState& state = m_controller->m_states[playing.index];
    const double from = playing.normalized;
    const bool inclusive = !playing.advanced;
    const double length = state.m_clip.m_length;
    // The position may run past 1.0 here; ClipSeconds wraps or clamps it when the pose is sampled.
    playing.normalized = length <= math::EPSILON ? std::max(from, 1.0) : from + seconds * state.m_speed / length;
    playing.advanced = true;
    QueueEvents(playing, from, inclusive);
}

void Animator::AdvanceFade(double seconds)
{
    // Neither state takes its own transition while they blend.
    AdvanceFree(m_current, seconds);
    AdvanceFree(m_next, seconds);
    // The absolute value lets a blend finish during backward playback too.
    m_fadeElapsed += std::abs(seconds);
    // The small margin absorbs rounding, so steps that add up to the fade length do not need one
    // more frame.
    if (m_fadeElapsed + 1e-9 >= m_fadeSeconds)
    {
        // The target carries on from where it stands, with its advanced flag, so its starting
        // events are not called again.
        m_current = m_next;
        m_next = {};
        m_fading = false;
    }
}

void Animator::QueueEvents(const PlayingState& playing, double from, bool inclusive)
{
    const AnimatorState& state = m_controller->m_states[playing.index];
    const auto& events = state.m_clip.m_events;
    const double to = playing.normalized;
    if (events.empty() || to < from)
        return;
    const double length = state.m_clip.m_length;
    auto passed = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    if (length <= math::EPSILON)
    {
        // A zero-length clip has no times to compare, so all its events are called once, on the
        // first advance after entry.
        if (inclusive)
            for (size_t e = 0; e < events.size(); ++e)
                m_fired.push_back({playing.index, static_cast<int>(e)});
        return;
    }
    if (!state.m_loop)
    {
        for (size_t e = 0; e < events.size(); ++e)
            if (passed(events[e].m_time / length))
                m_fired.push_back({playing.index, static_cast<int>(e)});
        return;
    }
    // Going from 0.9 to 2.1 covers loops 0, 1 and 2. An event a quarter into the clip is tested at
    // 0.25, 1.25 and 2.25, and is called once, for 1.25.
    const double firstLoop = std::floor(from);
    const double lastLoop = std::min(std::floor(to), firstLoop + MAX_EVENT_LOOPS);
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0)
        for (size_t e = 0; e < events.size(); ++e)
            if (passed(loop + events[e].m_time / length))
                m_fired.push_back({playing.index, static_cast<int>(e)});
}

float Animator::ClipSeconds(const PlayingState& playing) const
{
    const AnimatorState& state = m_controller->m_states[playing.index];
    const double length = state.m_clip.m_length;
    if (length <= math::EPSILON)
        return 0.0f;
    double n = playing.normalized;
    // At 2.25, a looping 2 second clip is sampled at 0.5 seconds and a non-looping one at its end.
    // Using floor also wraps backward playback: -0.25 becomes 0.75.
    n = state.m_loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0);
    return static_cast<float>(n * length);
}

void Animator::WritePose()
{
    m_bindings.Sample(*m_controller, m_current.index, ClipSeconds(m_current), m_pose);
    if (m_fading)
    {
        m_bindings.Sample(*m_controller, m_next.index, ClipSeconds(m_next), m_blend);
        // The weight runs from 0, the state being left, to 1, the one being entered. The division
        // is sound because Enter starts a blend only when its length exceeds EPSILON.
        const float w = static_cast<float>(std::clamp(m_fadeElapsed / m_fadeSeconds, 0.0, 1.0));
        for (size_t i = 0; i < m_pose.size() && i < m_blend.size(); ++i)
            m_pose[i] += (m_blend[i] - m_pose[i]) * w;
    }
    m_bindings.Write(m_pose);
}

void Animator::DispatchEvents()
{
    if (m_fired.empty())
        return;
    std::vector<FiredEvent> fired;
    // Moved out of the member, since a handler that causes another Advance would clear the list
    // during this loop.
    fired.swap(m_fired);
    std::shared_ptr<AnimatorController> controller = m_controller;
    Weak<Animator> self(this);
    for (const FiredEvent& f : fired)
    {
        // A handler may have destroyed the animator, so self is tested before any member is read.
        // After a controller change the remaining events are dropped, because their indices belong
        // to the old one.
        if (!self || controller != m_controller)
            return;
        const std::string& method = controller->m_states[f.state].m_clip.m_events[f.event].m_method;
        if (!SendMessage(GetNode(), method))
            Log::Warning("Animation event '" + method + "' on '" + GetNode().name + "' has no receiver");
    }
}
} // namespace platform
