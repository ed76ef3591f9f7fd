#pragma once

#include "AnimatorController.h"
#include "ColorTarget.h"

#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace platform
{
// The properties a controller's clips drive, bound to the nodes (and colour targets) under an animator's
// node. Every bound property is written on every evaluation: from the playing state's curve when it has
// one, else with the value the property had when it was bound, so properties never keep a pose left over
// from another state.
class AnimatorBindings
{
  public:
    // Resolves every curve of every state; a missing node or colour target is logged once and skipped.
    void Bind(Node& root, const AnimatorController& controller, const std::string& owner);
    void Clear();

    size_t ChannelCount() const
    {
        return m_defaults.size();
    }
    // values = the bound defaults, then the state's curves sampled at clipSeconds.
    void Sample(const AnimatorController& controller, int stateIndex, float clipSeconds,
                std::vector<float>& values) const;
    void Write(const std::vector<float>& values) const;
    // True when some curve drives this node's local position.
    bool DrivesLocalPosition(const Node& node) const;

  private:
    enum class Group
    {
        POSITION,
        ROTATION,
        SCALE,
        COLOR,
        ACTIVE
    };

    struct Target
    {
        Weak<Node> node;
        Group group = Group::POSITION;
        int firstChannel = 0;
        Weak<Component> colorOwner;
        ColorTarget* color = nullptr; // valid while colorOwner is alive
    };

    // Where one curve writes: `count` channels from `channel` (three for a uniform scale); -1 when unbound.
    struct CurveChannels
    {
        int channel = -1;
        int count = 0;
    };

    int TargetFor(Node& node, Group group, const std::string& path, const std::string& owner);

    std::vector<Target> m_targets;
    std::vector<float> m_defaults;
    std::vector<std::vector<CurveChannels>> m_curveChannels; // [state][curve]
};
} // namespace platform
