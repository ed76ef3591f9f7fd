#pragma once

#include "RankingCell.h"

#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace VXGameplay
{
// Fills a vertical layout once, before its first frame, with one cell per leaderboard entry in its current
// order. It never refreshes.
class RankingWidget final : public platform::Component
{
  public:
    platform::TemplateRef m_cellModel; // a template whose root carries a RankingCell
    platform::Weak<platform::VerticalLayoutGroup> m_layout;

  protected:
    void Start() override;
};
} // namespace VXGameplay
