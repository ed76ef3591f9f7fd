#pragma once

#include "AnimatorBindings.h"
#include "AnimatorController.h"

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform
{
// What an animator reports about a playing state.
struct AnimatorStateInfo
{
    int32_t shortNameHash = 0;   // Animator::StringToHash of the state's name; 0 without a state
    float normalizedTime = 0.0f; // 1 per clip length played; keeps growing past 1 (loops count up)
    float length = 0.0f;         // the clip's length in seconds
    float speed = 1.0f;          // the state's own speed
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// Plays an AnimatorController's states on its node and the nodes below it (one layer). Play and CrossFade
// requests take effect at the next advance, so the state reported until then is the one playing before.
// Every enabled animator on an active node advances once per frame, after Update and before LateUpdate,
// by the frame's scaled time (unscaled with m_unscaledTime), times m_speed. Disabling it (or its node)
// sends it back to the default state, unless m_keepStateOnDisable.
// Data: {"type": "Animator", "m_controller": {"asset": "Animations/Blink"}, "m_speed": 1}.
class Animator final : public Component
{
  public:
    std::shared_ptr<AnimatorController> m_controller;
    float m_speed = 1.0f;
    bool m_unscaledTime = false;
    bool m_keepStateOnDisable = false;

    // The stable 32-bit short-name hash of a state name (FNV-1a).
    static int32_t StringToHash(std::string_view name);

    // Replaces the controller, rebinds and starts its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    // Re-resolves the curves' targets and re-reads the values unanimated properties return to.
    void Rebind();

    // Plays the state from normalizedTime (0 = its start); an unknown state is logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void PlayByHash(int32_t stateHash, float normalizedTime = 0.0f);
    // Blends from the playing state into this one over normalizedDuration of the playing state's clip
    // length, the new state starting at normalizedOffset. The playing state stays the current one
    // until the blend ends. A zero duration plays at once.
    void CrossFade(std::string_view stateName, float normalizedDuration, float normalizedOffset = 0.0f);
    void CrossFadeByHash(int32_t stateHash, float normalizedDuration, float normalizedOffset = 0.0f);

    AnimatorStateInfo GetCurrentStateInfo() const;
    // The state being blended into; all zero when not blending.
    AnimatorStateInfo GetNextStateInfo() const;
    bool IsInTransition() const
    {
        return m_fading;
    }
    // Length in seconds of the current state's clip (0 without a state).
    float GetCurrentClipLength() const;
    bool HasState(int32_t stateHash) const;

    void SetSpeed(float speed)
    {
        m_speed = speed;
    }
    float GetSpeed() const
    {
        return m_speed;
    }

    // Applies a pending request, advances by deltaSeconds (times m_speed), writes the pose, then calls
    // the clip events passed. The frame loop calls it; callers may too (it ignores the enabled flag).
    void Advance(float deltaSeconds);
    // True once the pose was written in the current frame.
    bool EvaluatedThisFrame() const;
    bool DrivesLocalPosition(const Node& node) const
    {
        return m_bindings.DrivesLocalPosition(node);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct PlayingState
    {
        int index = -1;
        double normalized = 0.0;
        bool advanced = false; // has been through an advance since it was entered
    };
    struct PendingRequest
    {
        bool set = false;
        bool fade = false;
        int index = -1;
        float normalizedTime = 0.0f;
        float duration = 0.0f;
    };
    struct FiredEvent
    {
        int state;
        int event;
    };

    void ResetToDefault();
    void QueueRequest(int index, bool fade, float normalizedTime, float duration);
    void ApplyRequest();
    void AdvanceCurrent(double seconds);
    void AdvanceFade(double seconds);
    void AdvanceFree(PlayingState& playing, double seconds);
    void Enter(int index, double normalized, float fade);
    void QueueEvents(const PlayingState& playing, double from, bool inclusive);
    void WritePose();
    void DispatchEvents();
    float ClipSeconds(const PlayingState& playing) const;
    AnimatorStateInfo InfoOf(const PlayingState& playing) const;
    const AnimatorState* StateAt(int index) const;

    AnimatorBindings m_bindings;
    const AnimatorController* m_boundController = nullptr;
    PlayingState m_current;
    PlayingState m_next;
    bool m_fading = false;
    double m_fadeSeconds = 0.0;
    double m_fadeElapsed = 0.0;
    PendingRequest m_request;
    std::vector<FiredEvent> m_fired;
    std::vector<float> m_pose;
    std::vector<float> m_blend;
    int m_evaluatedFrame = -1;
    bool m_registered = false;
};
} // namespace platform
