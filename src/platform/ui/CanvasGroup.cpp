/*
 * Works out the combined effect of canvas groups on a node by walking from it up through its
 * parents. Nothing is cached, so each query reflects the current fields and hierarchy.
 */
#include "CanvasGroup.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

namespace platform
{
namespace
{
// Visits the groups that act on a node, nearest first, until one ignores its parents or `visit` returns false.
template <class F> void ForEachGroup(const Node& node, F&& visit)
{
    for (const Node* n = &node; n; n = n->Parent())
    {
        bool stop = false;
        for (CanvasGroup* group : n->GetComponents<CanvasGroup>())
        {
            if (!group->IsEnabled())
                continue;
            if (!visit(*group))
                return;
            // Tested only after the node's whole list, so other groups on the same node still
            // count even when one ignores its parents.
            stop = stop || group->m_ignoreParentGroups;
        }
        if (stop)
            return;
    }
}
} // namespace

float CanvasGroup::AlphaAt(const Node& node)
{
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        // Alphas multiply: 0.5 under 0.8 gives 0.4, and a value of 1.5 counts as 1.
        alpha *= std::clamp(g.m_alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node)
{
    bool interactable = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        interactable = g.m_interactable;
        // Returning the flag ends the walk at the first locked group, so a true further up cannot
        // undo it.
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node)
{
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        blocks = g.m_blocksRaycasts;
        return blocks;
    });
    return blocks;
}

PLATFORM_COMPONENT(CanvasGroup, FIELD(m_alpha), FIELD(m_interactable), FIELD(m_blocksRaycasts),
                   FIELD(m_ignoreParentGroups));
} // namespace platform
