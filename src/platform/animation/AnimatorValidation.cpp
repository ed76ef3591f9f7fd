/*
 * Supplies a validation rule that finds animation curves with nothing to drive. For each animator
 * under the given roots it repeats the path lookup of AnimatorBindings::Bind, and reports as
 * errors what Bind only logs before skipping the curve. AddAnimatorValidationRule hands the rule
 * to NodeBuilder, which receives it as a plain function pointer.
 */
#include "AnimatorValidation.h"

#include "Animator.h"
#include "ColorTarget.h"

#include "platform/data/LoadContext.h"
#include "platform/data/NodeBuilder.h"

#include <set>

namespace platform
{
namespace
{
bool HasColorTarget(const Node& node)
{
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (dynamic_cast<const ColorTarget*>(node.ComponentAt(i)))
            return true;
    return false;
}

// Template contract for `pinflow --validate`: every curve of an animator's controller reaches a node
// under the animator, and colour curves reach a node with a colour target.
void CheckAnimators(const std::string& file, const std::vector<Node*>& roots, std::vector<std::string>& errors)
{
    for (Node* root : roots)
    {
        for (Animator* animator : root->GetComponentsInChildren<Animator>(true))
        {
            const AnimatorController* controller = animator->m_controller.get();
            // An animator without a controller has no curves to check and is not an error here.
            if (!controller)
                continue;
            Node& node = animator->GetNode();
            LoadContext ctx;
            ctx.file = file;
            ctx.nodePath = node.Path();
            ctx.component = "Animator";
            ctx.field = "m_controller";
            ctx.errors = &errors;
            // Kept per animator, so the same missing path under two animators is reported for
            // both.
            std::set<std::string> reported;
            for (const AnimatorState& state : controller->m_states)
            {
                for (const ClipCurve& curve : state.m_clip.m_curves)
                {
                    // An empty path means the animator's own node, as it does in Bind.
                    Node* target = curve.m_path.empty() ? &node : node.Find(curve.m_path);
                    const std::string where = controller->AssetPath() + " state '" + state.m_name + "'";
                    if (!target)
                    {
                        // Reports a path once, naming the first state that uses it: if Idle and
                        // Run both animate a missing "Body", only Idle is named.
                        if (reported.insert("node:" + curve.m_path).second)
                            ctx.Fail(where + " animates '" + curve.m_path +
                                     "', which is not a node below the animator");
                    }
                    else if (IsColor(curve.m_property) && !HasColorTarget(*target))
                    {
                        // Curves for color.r and color.g on one node share this key and give a
                        // single error.
                        if (reported.insert("color:" + curve.m_path).second)
                            ctx.Fail(where + " animates the colour of '" +
                                     (curve.m_path.empty() ? node.name : curve.m_path) +
                                     "', which has no component with a colour");
                    }
                }
            }
        }
    }
}

} // namespace

void AddAnimatorValidationRule()
{
    NodeBuilder::AddValidationRule(&CheckAnimators);
}
} // namespace platform
