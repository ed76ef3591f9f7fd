#pragma once

#include "CostType.h"

#include "platform/data/TemplateRef.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace platform
{
class Button;
class Text;
} // namespace platform
namespace VXCore::UI
{
class UIAnimator;
}

namespace VXGameplay
{
// The control of one registered upgrade: shows its name, level, cost and value, buys the next level with bank
// money when pressed, follows the balance between its "Default", "Disabled" and "Max" looks, and shows a hint
// arrow to players who have not bought it yet (or, with a threshold, again after that many affordable visits).
class UpgradeButton final : public platform::Component
{
  public:
    static constexpr const char* ANIM_DEFAULT = "Default";
    static constexpr const char* ANIM_DISABLED = "Disabled";
    static constexpr const char* ANIM_MAX = "Max";
    static constexpr const char* ANIM_PRESS = "Press";
    static constexpr const char* ANIM_VIDEOREWARD = "VideoReward";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;

    std::string m_levelString = "Level {0}";
    platform::Weak<platform::Text> m_level; // optional
    platform::Weak<platform::Text> m_cost;
    platform::Weak<platform::Text> m_name;
    platform::Weak<platform::Button> m_button;
    std::string m_type;                                  // the upgrade's registered name
    platform::Weak<platform::Text> m_value;              // optional
    platform::Weak<platform::Node> m_FTUEUpgradeArrow;   // optional
    platform::Weak<VXCore::UI::UIAnimator> m_uiAnimator; // optional
    platform::TemplateRef m_onPressVFX;                  // optional
    std::string m_costValueFormat;                       // empty: "#,##0"
    std::int64_t m_upgradeCost = 0;                      // cost of the next level at the last refresh
    CostType m_costType = CostType::MONEY;

    void OnPressed();
    void UpdateUI();
    void OnReEnable();
    void PlayPressAnim();
    void SetToDefaultState();
    void SetMaxLevelVisual();
    void SetOrder();
    void SpawnPressVFX();
    bool IsAtLevelCap() const;
    bool HasAnimations() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    void CoinPurchase();
    void HandleMoneyChanged(std::int64_t money);
    void Play(const char* state);
    void SetInteractable(bool interactable);
    static std::int64_t Balance();
    platform::Routine DestroyAfter(platform::Weak<platform::Node> node, float seconds);
};
} // namespace VXGameplay
