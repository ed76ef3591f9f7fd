#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"

// A body that falls and tumbles until it lands on the ground, and then stays put as part of it: it turns kinematic
// for good on touching the level's still geometry or a body that has settled. Rocks made from water and lava pile up
// this way, and a settled pile costs the physics no more than a wall. Pins and characters are no ground (a pin slides
// out, a character walks on), nor are bodies still moving: a rock on them stays a body and falls when they go.
class SettleOnGround final : public platform::Component
{
  public:
    bool Settled() const
    {
        return m_settled;
    }
    // Settles it where it is, as if it had landed; called before it wakes, it is never simulated at all.
    void SettleNow();
    // Whether a body resting on `node` rests on ground: still level geometry, or a body that has settled.
    static bool IsGround(const platform::Node& node);

  protected:
    void Awake() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Weak<platform::Rigidbody> m_body;
    bool m_settled = false;
};
