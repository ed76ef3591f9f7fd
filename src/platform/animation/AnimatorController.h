#pragma once

#include "AnimationClip.h"

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
// One named state of a state machine: a clip played at m_speed, looping or holding its last pose, and
// optionally the state entered when the clip reaches its end.
struct AnimatorState
{
    std::string m_name;
    AnimationClip m_clip;
    float m_speed = 1.0f;
    bool m_loop = false;
    std::string m_next;      // "" for none; taken at normalised time 1 even when the state loops
    float m_nextFade = 0.0f; // cross-fade into m_next, as a fraction of this state's clip length
};

PLATFORM_RECORD(AnimatorState, FIELD(m_name), FIELD(m_clip), FIELD(m_speed), FIELD(m_loop), FIELD(m_next),
                FIELD(m_nextFade))

// A state machine as a data asset, "assets/Resources/Animations/<Name>.json":
//   {"assetType": "AnimatorController", "m_defaultState": "Idle",
//    "m_states": [{"m_name": "Idle", "m_speed": 1, "m_loop": true, "m_next": "", "m_nextFade": 0,
//                  "m_clip": {"m_length": 1.0,
//                             "m_curves": [{"m_path": "Body", "m_property": "scale",
//                                           "m_curve": {"keys": [[0, 1], [0.5, 1.2], [1, 1]]}}],
//                             "m_events": [{"m_time": 1.0, "m_method": "AnimationFinished"}]}}]}
// Properties: "position.x|y|z", "rotation.x|y|z" (local Euler degrees), "scale.x|y|z", "scale" (all axes),
// "color.r|g|b|a" (the target's ColorTarget) and "active". Every animator using it shares it; do not change
// it while animators play it without calling their Rebind().
class AnimatorController final : public Asset
{
  public:
    std::vector<AnimatorState> m_states;
    std::string m_defaultState; // "" for the first state

    // Index of the state with this name (or short-name hash), or -1.
    int FindState(std::string_view name) const;
    int FindStateByHash(int32_t hash) const;
    // The state an animator starts in; -1 when there are no states.
    int DefaultState() const;
    // Records every inconsistency (unknown state names, repeated names, bad lengths, event times,
    // speeds or properties) with ctx.Fail, naming the field; false when there is one.
    bool Check(LoadContext& ctx) const;

    bool CheckLoaded(LoadContext& ctx) override
    {
        return Check(ctx);
    }
};
} // namespace platform
