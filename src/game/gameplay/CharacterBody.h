#pragma once

#include "FluidReport.h"

#include "platform/data/LayerMask.h"

namespace platform
{
class Collider;
}
class RagdollController;

// The fluid and ragdoll rules the friendly character and the enemy share.
struct CharacterBody
{
    enum class FluidTouch
    {
        NONE,        // nothing deciding in this report
        HEAD,        // any fluid at the head
        LAVA_AT_BODY // lava at the body
    };

    // The first deciding contact of the report, in report order, among colliders on `headLayers`; water at the body
    // and other characters' colliders are passed over.
    static FluidTouch FirstTouch(FluidReport& report, platform::LayerMask headLayers, const platform::Collider* head,
                                 const platform::Collider* base);
    // The ragdoll takes over and the body collider goes off.
    static void Ragdoll(RagdollController* ragdoll, platform::Collider* base);
};
