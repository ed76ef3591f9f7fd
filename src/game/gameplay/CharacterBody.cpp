#include "CharacterBody.h"

#include "RagdollController.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"

CharacterBody::FluidTouch CharacterBody::FirstTouch(FluidReport& report, platform::LayerMask headLayers,
                                                    const platform::Collider* head, const platform::Collider* base)
{
    for (int i = 0; i < report.Count(); ++i)
    {
        const platform::Collider* collider = report.TouchedCollider(i);
        if (!collider || !headLayers.Contains(collider->GetNode().layer))
            continue;
        if (collider == head)
            return FluidTouch::HEAD;
        if (collider == base && report.KindOf(report.Particle(i)) == FluidKind::LAVA)
            return FluidTouch::LAVA_AT_BODY;
    }
    return FluidTouch::NONE;
}

void CharacterBody::Ragdoll(RagdollController* ragdoll, platform::Collider* base)
{
    if (ragdoll)
        ragdoll->EnableRagdoll();
    if (base)
        base->SetEnabled(false);
}
