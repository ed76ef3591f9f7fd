/*
 * Drives one upgrade's button from the state held by UpgradeManager and SimpleBank. Balance
 * changes, re-enabling and completed purchases all lead to UpdateUI, which reads the level, cost
 * and balance afresh and rebuilds the texts, arrow and look. It also stores the cost in
 * m_upgradeCost, the amount CoinPurchase later charges, so a refresh has to precede a purchase.
 * The purchase record and the affordable-visits counter live in Tovaro under the upgrade's name.
 */
#include "UpgradeButton.h"

#include "KitSounds.h"
#include "SimpleBank.h"
#include "UpgradeManager.h"

#include "core/Tovaro.h"
#include "core/UIAnimator.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "platform/app/Log.h"
#include "platform/app/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace VXGameplay
{
using VXCore::Tovaro;
using Keys = BucketGameplaySubmodule;

namespace
{
UpgradeManager* Manager()
{
    return UpgradeManager::Instance();
}
} // namespace

std::int64_t UpgradeButton::Balance()
{
    SimpleBank* bank = SimpleBank::Instance();
    // Without a bank the balance reads as 0, so any positive cost counts as unaffordable.
    return bank ? bank->Money() : 0;
}

void UpgradeButton::Awake()
{
    Listen(SimpleBank::MoneyValueChanged.Connect(platform::Bind(this, &UpgradeButton::HandleMoneyChanged)));
    if (platform::Text* name = m_name.Get())
        if (UpgradeManager* manager = Manager())
            name->SetText(manager->GetName(m_type));
}

void UpgradeButton::Start()
{
    SetOrder();
    if (Balance() >= m_upgradeCost)
        Tovaro::IncrementAndSetInt(Keys::UPGRADE_AFFORD_COUNT, m_type, 1);
    UpdateUI();
}

// The first enable is left out because Start does its own refresh.
void UpgradeButton::OnEnable()
{
    // Shown again after being hidden: the balance may have moved meanwhile.
    if (HasStarted())
        OnReEnable();
}

void UpgradeButton::HandleMoneyChanged(std::int64_t /*money*/)
{
    UpdateUI();
}

void UpgradeButton::OnPressed()
{
    CoinPurchase();
}

void UpgradeButton::OnReEnable()
{
    UpdateUI();
}

void UpgradeButton::UpdateUI()
{
    UpgradeManager* manager = Manager();
    // Stops before any query: for an unknown name the manager answers with cost 0, which would
    // look affordable.
    if (!manager || !manager->IsRegistered(m_type))
    {
        platform::Log::Error("UpgradeButton on '" + GetNode().Path() + "': upgrade \"" + m_type +
                             "\" is not registered; register upgrades before their buttons exist");
        SetInteractable(false);
        return;
    }
    // 1. The next level's cost.
    const std::int32_t level = manager->GetLevel(m_type);
    // The cost curve is read at the current level, which gives the price of the next one.
    m_upgradeCost = manager->GetCost(m_type, level);
    const std::int64_t balance = Balance();
    // 2.-3. Texts.
    if (platform::Text* cost = m_cost.Get())
        cost->SetText(
            manager->GetCostFormatted(m_type, level, m_costValueFormat.empty() ? "#,##0" : m_costValueFormat));
    if (platform::Text* value = m_value.Get())
        value->SetText(manager->GetValueFormatted(m_type, level));
    // Levels count from 0 but are shown from 1, so level 0 reads "Level 1" with the default text.
    // Widening before the addition keeps the highest 32-bit level from overflowing.
    if (platform::Text* levelText = m_level.Get())
        levelText->SetText(platform::TextFormat::Format(m_levelString, static_cast<long long>(level) + 1));
    // 4. The hint arrow: affordable, not capped, and never bought here or, with a threshold, seen often enough.
    const bool atCap = manager->IsAtLevelCap(m_type);
    if (platform::Node* arrow = m_FTUEUpgradeArrow.Get())
    {
        // With a threshold of 3, an upgrade bought before shows the arrow again once the counter
        // reaches 3, provided it is affordable and below its cap. A purchase sets the counter back
        // to 0, which hides the arrow until it has built up again.
        const std::int32_t threshold = manager->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_type);
        const bool purchased = Tovaro::GetBool(Keys::UPGRADE_PURCHASED, false, m_type);
        const bool repeatHint = threshold != -1 && Tovaro::GetInt(Keys::UPGRADE_AFFORD_COUNT, 0, m_type) >= threshold;
        arrow->SetActive(!atCap && balance >= m_upgradeCost && (!purchased || repeatHint));
    }
    // 5.-6. The look.
    if (atCap)
    {
        // Returns straight after, so the balance check below cannot make a capped button pressable
        // again.
        SetMaxLevelVisual();
        return;
    }
    if (m_costType == CostType::MONEY)
    {
        SetInteractable(balance >= m_upgradeCost);
        if (HasAnimations())
            Play(balance < m_upgradeCost ? ANIM_DISABLED : ANIM_DEFAULT);
    }
}

// Purchase stands last in the condition because it is the step that takes the money; the checks
// before it can still refuse free of charge. A successful Purchase raises MoneyValueChanged, which
// runs UpdateUI while the level is still the old one, so the refresh after Upgrade is what brings
// in the new level and cost.
void UpgradeButton::CoinPurchase()
{
    UpgradeManager* manager = Manager();
    SimpleBank* bank = SimpleBank::Instance();
    // 1. A capped upgrade is never charged.
    if (!manager || !bank || !manager->IsRegistered(m_type) || IsAtLevelCap() || !bank->Purchase(m_upgradeCost))
    {
        SetInteractable(false);
        return;
    }
    // 2.-4. Feedback and the affordable-visits counter.
    KitSounds::PlayUpgradeButton();
    Tovaro::SetInt(Keys::UPGRADE_AFFORD_COUNT, 0, m_type);
    SpawnPressVFX();
    // 5. The level.
    manager->Upgrade(m_type, false);
    // 6. Purchase records.
    Tovaro::SetInt(Keys::UPGRADE_UNAFFORD_COUNT, 0, m_type);
    if (!Tovaro::GetBool(Keys::UPGRADE_PURCHASED, false, m_type))
        Tovaro::SetBool(Keys::UPGRADE_PURCHASED, true, m_type);
    // 7.-8. Refresh.
    UpdateUI();
    // UpdateUI chooses an animation just for capped upgrades and the MONEY cost type; this step
    // covers the other cost types too. It relies on the refresh above, since SetToDefaultState
    // compares the balance with the new m_upgradeCost.
    if (HasAnimations())
    {
        if (IsAtLevelCap())
            SetMaxLevelVisual();
        else
            SetToDefaultState();
    }
}

void UpgradeButton::PlayPressAnim()
{
    if (VXCore::UI::UIAnimator* animator = m_uiAnimator.Get())
        animator->PlayAnimation(ANIM_PRESS, platform::Bind(this, &UpgradeButton::SetToDefaultState));
}

void UpgradeButton::SetToDefaultState()
{
    Play(Balance() < m_upgradeCost ? ANIM_DISABLED : ANIM_DEFAULT);
}

void UpgradeButton::SetMaxLevelVisual()
{
    SetInteractable(false);
    if (HasAnimations())
        Play(ANIM_MAX);
}

void UpgradeButton::SetOrder()
{
    UpgradeManager* manager = Manager();
    if (!manager || !manager->IsRegistered(m_type))
        return;
    const std::int32_t order = manager->GetOrder(m_type);
    // A negative order, also the manager's answer for an unknown name, keeps the button where it
    // is among its siblings.
    if (order >= 0)
        GetNode().SetSiblingIndex(static_cast<size_t>(order));
}

void UpgradeButton::SpawnPressVFX()
{
    if (!m_onPressVFX.IsSet())
        return;
    platform::Node* effect = m_onPressVFX.Instantiate(&GetNode());
    if (!effect)
        return;
    effect->SetActive(true);
    StartRoutine(DestroyAfter(effect, VFX_PRESS_SPAWN_TIME));
}

// Takes the node as a weak reference, by value, so the coroutine keeps its own copy across the
// wait. If the effect is destroyed earlier, for instance along with the button, Get yields null
// and nothing is destroyed twice.
platform::Routine UpgradeButton::DestroyAfter(platform::Weak<platform::Node> node, float seconds)
{
    co_await platform::WaitSeconds{seconds};
    if (platform::Node* target = node.Get())
        platform::Destroy(target);
}

bool UpgradeButton::IsAtLevelCap() const
{
    UpgradeManager* manager = Manager();
    // A missing manager counts as not capped, which is why CoinPurchase tests for the manager
    // separately.
    return manager && manager->IsAtLevelCap(m_type);
}

bool UpgradeButton::HasAnimations() const
{
    return static_cast<bool>(m_uiAnimator);
}

void UpgradeButton::Play(const char* state)
{
    if (VXCore::UI::UIAnimator* animator = m_uiAnimator.Get())
        animator->PlayAnimation(state);
}

void UpgradeButton::SetInteractable(bool interactable)
{
    if (platform::Button* button = m_button.Get())
        button->SetInteractable(interactable);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::UpgradeButton, FIELD(m_levelString), FIELD(m_level), FIELD(m_cost), FIELD(m_name),
                   FIELD(m_button), FIELD(m_type), FIELD(m_value), FIELD(m_FTUEUpgradeArrow), FIELD(m_uiAnimator),
                   FIELD(m_onPressVFX), FIELD(m_costValueFormat), FIELD(m_costType),
                   method("OnPressed", &Self::OnPressed), method("UpdateUI", &Self::UpdateUI),
                   method("OnReEnable", &Self::OnReEnable), method("PlayPressAnim", &Self::PlayPressAnim))
