/*
 * Builds animator controllers in code for tests: curves go into states, states into a controller,
 * and the controller onto a node. The builders take most arguments by value and move them on, so
 * calls can be nested with temporaries. RunFrames then drives the engine in equal steps.
 */
#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support
{
inline platform::ClipCurve Curve(std::string path, platform::AnimatedProperty property, platform::AnimationCurve curve)
{
    return {std::move(path), property, std::move(curve)};
}

// The same value all through a 1 s clip.
inline platform::AnimationCurve Const(float value)
{
    return platform::AnimationCurve::Constant(0.0f, 1.0f, value);
}

// A straight line from `from` at 0 s to `to` at `seconds`.
inline platform::AnimationCurve Line(float from, float to, float seconds = 1.0f)
{
    return platform::AnimationCurve::Linear(0.0f, from, seconds, to);
}

// The length is stored as given and isn't derived from the curves, so a state with a 2 s Line
// needs lengthSeconds of 2 from the caller as well.
inline platform::AnimatorState State(std::string name, float lengthSeconds,
                                     std::vector<platform::ClipCurve> curves = {}, bool loop = false,
                                     std::string next = "")
{
    platform::AnimatorState state;
    state.m_name = std::move(name);
    state.m_clip.m_length = lengthSeconds;
    state.m_clip.m_curves = std::move(curves);
    state.m_loop = loop;
    state.m_next = std::move(next);
    return state;
}

inline std::shared_ptr<platform::AnimatorController> Controller(std::vector<platform::AnimatorState> states,
                                                                std::string defaultState = "")
{
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->m_states = std::move(states);
    controller->m_defaultState = std::move(defaultState);
    return controller;
}

inline platform::Animator& AddAnimator(platform::Node& node, std::shared_ptr<platform::AnimatorController> controller)
{
    auto& animator = node.AddComponent<platform::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

// Ticks the engine `frames` times by a step that floats represent exactly.
inline void RunFrames(platform::Engine& engine, int frames, float dt = 0.25f)
{
    // Four default steps add up to exactly 1 s, the length of a Const curve, so no rounding error
    // blurs a check at the end of a clip.
    for (int i = 0; i < frames; ++i)
        engine.Tick(dt);
}
} // namespace testing_support
