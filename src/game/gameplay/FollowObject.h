#pragma once

#include "platform/scene/Component.h"

// Keeps its node at a fixed offset from another node's position; rotation is not followed.
class FollowObject final : public platform::Component
{
  public:
    platform::Weak<platform::Node> m_followObj;
    platform::Vector3 m_offset{0.0f}; // computed when created

  protected:
    void Awake() override;  // takes the offset from the placement on the template
    void Update() override; // own position = followed position + offset
};
