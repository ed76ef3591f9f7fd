#pragma once

#include "platform/scene/Component.h"

// Shows `m_star` on the level-complete screen when the level just won earned its star.
class StarBadge final : public platform::Component
{
  public:
    platform::Weak<platform::Node> m_star;

  protected:
    void Awake() override;
};
