/*
 * Maps a controller's curves onto one flat array of floats and moves poses between that array and
 * the scene. Bind walks the curves of the states, gives each pair of node and group one target,
 * and appends that pair's present values to m_defaults, so a target's channels lie side by side
 * from firstChannel. Sample copies those defaults and overlays one state's curves; Write pushes an
 * array of the same layout to the nodes. Both rely on the layout of the latest Bind, so values
 * sampled before a rebind may no longer match the targets.
 */
#include "AnimatorBindings.h"

#include "platform/app/Log.h"

#include <algorithm>

#include <set>

namespace platform
{
namespace
{
struct PropertyPlace
{
    int group;  // AnimatorBindings::Group as int
    int offset; // first channel within the group
    int count;
};

// The group numbers must follow the order of AnimatorBindings::Group, because Bind casts them
// straight to that enum. Reordering the enum without this table would send values to the wrong
// setter.
PropertyPlace PlaceOf(AnimatedProperty property)
{
    switch (property)
    {
    case AnimatedProperty::POSITION_X:
        return {0, 0, 1};
    case AnimatedProperty::POSITION_Y:
        return {0, 1, 1};
    case AnimatedProperty::POSITION_Z:
        return {0, 2, 1};
    case AnimatedProperty::ROTATION_X:
        return {1, 0, 1};
    case AnimatedProperty::ROTATION_Y:
        return {1, 1, 1};
    case AnimatedProperty::ROTATION_Z:
        return {1, 2, 1};
    case AnimatedProperty::SCALE_X:
        return {2, 0, 1};
    case AnimatedProperty::SCALE_Y:
        return {2, 1, 1};
    case AnimatedProperty::SCALE_Z:
        return {2, 2, 1};
    case AnimatedProperty::SCALE:
        // Covers the same three channels as the single-axis scales. When a state has both kinds
        // for one node, the curve later in its list overwrites the overlap in Sample.
        return {2, 0, 3};
    case AnimatedProperty::COLOR_R:
        return {3, 0, 1};
    case AnimatedProperty::COLOR_G:
        return {3, 1, 1};
    case AnimatedProperty::COLOR_B:
        return {3, 2, 1};
    case AnimatedProperty::COLOR_A:
        return {3, 3, 1};
    case AnimatedProperty::ACTIVE:
        return {4, 0, 1};
    }
    // A negative group makes Bind leave the curve unbound rather than cast a meaningless number to
    // Group.
    return {-1, 0, 0};
}

// Yields the same object in two forms: the interface to call, and the Component a weak handle can
// follow. ColorTarget alone carries nothing that tells whether the object still exists.
ColorTarget* FindColorTarget(Node& node, Component*& owner)
{
    for (size_t i = 0; i < node.ComponentCount(); ++i)
    {
        Component* c = node.ComponentAt(i);
        // Passing over a dying component lets a live colour target further along the node be bound
        // instead.
        if (c->IsMarkedForDestroy() || !c->IsAlive())
            continue;
        if (auto* target = dynamic_cast<ColorTarget*>(c))
        {
            owner = c;
            return target;
        }
    }
    return nullptr;
}
} // namespace

void AnimatorBindings::Clear()
{
    m_targets.clear();
    m_defaults.clear();
    m_curveChannels.clear();
}

// Finds or creates the target for a node and group, so curves of different states share channels:
// position.x in one state and position.y in another write into the same triple. Defaults are read
// only on creation, which keeps them independent of how many curves follow. Returns -1 when a
// colour group has nothing to drive.
int AnimatorBindings::TargetFor(Node& node, Group group, const std::string& path, const std::string& owner)
{
    for (size_t i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].node.Get() == &node && m_targets[i].group == group)
            return static_cast<int>(i);
    Target target;
    target.node = &node;
    target.group = group;
    // Must be read before the switch appends the defaults. With a position target (3 channels) and
    // a colour target (4) already bound, the next one starts at channel 7.
    target.firstChannel = static_cast<int>(m_defaults.size());
    switch (group)
    {
    case Group::POSITION: {
        Vector3 p = node.LocalPosition();
        m_defaults.insert(m_defaults.end(), {p.x, p.y, p.z});
        break;
    }
    case Group::ROTATION: {
        Vector3 e = node.LocalEulerAngles();
        m_defaults.insert(m_defaults.end(), {e.x, e.y, e.z});
        break;
    }
    case Group::SCALE: {
        Vector3 s = node.LocalScale();
        m_defaults.insert(m_defaults.end(), {s.x, s.y, s.z});
        break;
    }
    case Group::COLOR: {
        Component* colorOwner = nullptr;
        target.color = FindColorTarget(node, colorOwner);
        if (!target.color)
        {
            Log::Warning("Animator on '" + owner + "': node '" + (path.empty() ? node.name : path) +
                         "' has no colour target for its colour curves");
            // Leaves before anything is appended to m_defaults or m_targets, so the two stay in
            // step.
            return -1;
        }
        target.colorOwner = colorOwner;
        Color c = target.color->GetColor();
        m_defaults.insert(m_defaults.end(), {c.r, c.g, c.b, c.a});
        break;
    }
    case Group::ACTIVE:
        m_defaults.push_back(node.ActiveSelf() ? 1.0f : 0.0f);
        break;
    }
    m_targets.push_back(target);
    return static_cast<int>(m_targets.size()) - 1;
}

// The values the nodes hold at this moment become the defaults. Nothing is restored first, so
// binding in the middle of an animation keeps that pose as the one unanimated properties return
// to.
void AnimatorBindings::Bind(Node& root, const AnimatorController& controller, const std::string& owner)
{
    Clear();
    std::set<std::string> reported;
    m_curveChannels.resize(controller.m_states.size());
    for (size_t s = 0; s < controller.m_states.size(); ++s)
    {
        const auto& curves = controller.m_states[s].m_clip.m_curves;
        // Entries start with channel -1, so each curve skipped below stays unbound while the
        // indices still match m_curves.
        m_curveChannels[s].resize(curves.size());
        for (size_t c = 0; c < curves.size(); ++c)
        {
            const ClipCurve& curve = curves[c];
            PropertyPlace place = PlaceOf(curve.m_property);
            if (place.group < 0)
                continue;
            Node* node = curve.m_path.empty() ? &root : root.Find(curve.m_path);
            if (!node)
            {
                if (reported.insert(curve.m_path).second)
                    Log::Warning("Animator on '" + owner + "': no node at '" + curve.m_path + "' for state '" +
                                 controller.m_states[s].m_name + "'");
                continue;
            }
            int target = TargetFor(*node, static_cast<Group>(place.group), curve.m_path, owner);
            if (target < 0)
                continue;
            // For a scale target starting at channel 3, "scale.y" gives channel 4 with count 1,
            // and "scale" gives channel 3 with count 3.
            m_curveChannels[s][c] = {m_targets[target].firstChannel + place.offset, place.count};
        }
    }
}

void AnimatorBindings::Sample(const AnimatorController& controller, int stateIndex, float clipSeconds,
                              std::vector<float>& values) const
{
    values = m_defaults;
    // An index outside the states, such as -1 for no state, leaves the plain defaults as the pose.
    if (stateIndex < 0 || static_cast<size_t>(stateIndex) >= controller.m_states.size() ||
        static_cast<size_t>(stateIndex) >= m_curveChannels.size())
        return;
    const auto& curves = controller.m_states[stateIndex].m_clip.m_curves;
    const auto& channels = m_curveChannels[stateIndex];
    // The shorter length guards against a controller whose curve list changed size after Bind.
    const size_t count = std::min(curves.size(), channels.size());
    for (size_t c = 0; c < count; ++c)
    {
        if (channels[c].channel < 0)
            continue;
        float value = curves[c].m_curve.Evaluate(clipSeconds);
        for (int k = 0; k < channels[c].count; ++k)
            values[channels[c].channel + k] = value;
    }
}

void AnimatorBindings::Write(const std::vector<float>& values) const
{
    // Activating a node runs its components' callbacks, which may rebind this animator: index, and copy.
    for (size_t i = 0; i < m_targets.size(); ++i)
    {
        const Target target = m_targets[i];
        Node* node = target.node.Get();
        const size_t width = target.group == Group::COLOR ? 4 : target.group == Group::ACTIVE ? 1 : 3;
        // A rebind during this loop can create more channels than the caller's array holds; the
        // width test keeps the read inside it. Nodes that no longer exist are passed over.
        if (!node || target.firstChannel + width > values.size())
            continue;
        const float* v = values.data() + target.firstChannel;
        switch (target.group)
        {
        case Group::POSITION:
            node->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Group::ROTATION:
            node->SetLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Group::SCALE:
            node->SetLocalScale({v[0], v[1], v[2]});
            break;
        case Group::COLOR:
            if (target.colorOwner)
                target.color->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case Group::ACTIVE:
            // A curve's value is a float, so it is cut at one half: 0.6 activates the node, while
            // exactly 0.5 deactivates it.
            node->SetActive(v[0] > 0.5f);
            break;
        }
    }
}

// Looks at the targets of all bound states, not just the playing one. A curve on a single axis is
// enough, since Write sets the whole position vector.
bool AnimatorBindings::DrivesLocalPosition(const Node& node) const
{
    for (const Target& target : m_targets)
        if (target.group == Group::POSITION && target.node.Get() == &node)
            return true;
    return false;
}
} // namespace platform
