/*
 * Checks every UIAnimator under the given root nodes and appends one error for each missing
 * animator and each registered state name the controller lacks. AddUIAnimatorValidationRule hands
 * the check to NodeBuilder as a function pointer, so it must be called before the validation that
 * should include it. Problems go into the caller's error list and the scan carries on, so one run
 * can report several.
 */
#include "UIAnimatorValidation.h"

#include "UIAnimator.h"

#include "platform/data/LoadContext.h"
#include "platform/data/NodeBuilder.h"

namespace VXCore::UI
{
namespace
{
// Template contract for `pinflow --validate`: a UIAnimator has an animator, and every state it registers
// is a state of that animator's controller.
void CheckUIAnimators(const std::string& file, const std::vector<platform::Node*>& roots,
                      std::vector<std::string>& errors)
{
    for (platform::Node* root : roots)
    {
        for (UIAnimator* uiAnimator : root->GetComponentsInChildren<UIAnimator>(true))
        {
            platform::LoadContext ctx;
            ctx.file = file;
            ctx.nodePath = uiAnimator->GetNode().Path();
            ctx.component = "UIAnimator";
            ctx.errors = &errors;
            platform::Animator* animator = uiAnimator->m_animator.Get();
            if (!animator)
                animator = uiAnimator->GetNode().GetComponent<platform::Animator>();
            if (!animator)
            {
                ctx.field = "m_animator";
                ctx.Fail("no animator: set m_animator or put an Animator on the same node");
                continue;
            }
            const platform::AnimatorController* controller = animator->m_controller.get();
            // Without a controller there are no states to compare names with, so the component is
            // skipped without an error.
            if (!controller)
                continue;
            const auto& states = uiAnimator->m_animStates;
            for (size_t i = 0; i < states.size(); ++i)
            {
                if (controller->FindState(states[i].animationName) >= 0)
                    continue;
                // The index points at the faulty entry: a bad third state is reported under
                // m_animStates[2].animationName.
                ctx.field = "m_animStates[" + std::to_string(i) + "].animationName";
                ctx.Fail("the animator's controller " + controller->AssetPath() + " has no state named \"" +
                         states[i].animationName + "\"");
            }
        }
    }
}

} // namespace

void AddUIAnimatorValidationRule()
{
    platform::NodeBuilder::AddValidationRule(&CheckUIAnimators);
}
} // namespace VXCore::UI
