/*
 * Covers upgrades from their cost and value curves, through the manager that stores levels, to the
 * button that sells them. The curve tests work on data objects alone; the others register "Speed"
 * from a fixture asset, set a balance, and build a button whose labels, animation state and hint
 * arrow are read back. Registration must precede the button, and the balance decides whether it
 * starts enabled. Levels and counters go through the saved store, so they survive both a new
 * button and a relaunch.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/UIAnimator.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "kit/progression/UpgradeButton.h"
#include "platform/data/Resources.h"
#include "platform/ui/Button.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using VXCore::Tovaro;
using Keys = BucketGameplaySubmodule;

namespace
{
// Sets neither curve flag, which leaves the cost linear. Tests switch on a flag or add manual
// entries to get the other curves.
std::shared_ptr<UpgradeData> Linear(std::int64_t initial, float increase)
{
    auto data = std::make_shared<UpgradeData>();
    data->m_cost.initialValue = initial;
    data->m_cost.increaseValue = increase;
    return data;
}

// Resources are looked up under one global root, so the destructor puts the normal assets folder
// back for whatever test runs next.
struct FixtureAssets
{
    FixtureAssets()
    {
        platform::Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/kit/progression/assets");
    }
    ~FixtureAssets()
    {
        platform::Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
};

class Upgrades : public KitTest
{
  protected:
    // The manager with "Speed" (linear cost 100 + 2 per level, value 1 + 0.5, capped at 3, hint after 3 visits).
    UpgradeManager& RegisterSpeed()
    {
        UpgradeManager& manager = *UpgradeManager::Instance();
        manager.Register("Speed", platform::Resources::Load<UpgradeData>("Data/SpeedUpgrade"), 0);
        return manager;
    }

    // A fresh button for "Speed" from the fixture template, after its first frame.
    UpgradeButton& MakeButton()
    {
        // The button shows the upgrade's data, so "Speed" must already be registered. The tick
        // lets its start-up code run before a test looks at it.
        platform::Node* node = platform::Resources::Instantiate("Prefabs/UpgradeButton");
        Tick();
        return *node->GetComponent<UpgradeButton>();
    }

    static std::string Label(UpgradeButton& button, const char* child)
    {
        return button.GetNode().Find(child)->GetComponent<platform::Text>()->GetText();
    }
    static bool ArrowShown(UpgradeButton& button)
    {
        return button.GetNode().Find("Arrow")->ActiveSelf();
    }
    static std::string State(UpgradeButton& button)
    {
        // The latest request: still incoming, or entered already.
        auto* animator = button.GetNode().GetComponent<VXCore::UI::UIAnimator>();
        // A request is held as incoming until the animator enters it, so the incoming name takes
        // precedence over the current one.
        const std::string incoming = animator->GetIncomingAnim();
        return incoming.empty() ? animator->GetCurrentAnim() : incoming;
    }
    static bool Interactable(UpgradeButton& button)
    {
        return button.GetNode().GetComponent<platform::Button>()->m_interactable;
    }

    // As a member of the derived fixture it is built after the KitTest part and destroyed before
    // it, so the fixture root holds for the whole test body.
    FixtureAssets m_assets;
};
} // namespace

TEST_F(Upgrades, CostCurvesFollowTheirRules)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<UpgradeData> data;
        std::vector<std::int64_t> costs; // levels 0, 1, 2, ...
    };
    auto exponential = Linear(10, 1.5f);
    exponential->m_cost.exponential = true;
    auto quadratic = Linear(50, 2.5f);
    quadratic->m_cost.quadratic = true;
    // The exponential flag and the large initial cost are there to be ignored: manual entries take
    // precedence over both.
    auto manual = Linear(999, 9.0f);
    manual->m_cost.exponential = true;
    manual->m_cost.manualEntry = {10, 20, 40};
    auto truncated = Linear(0, 0.0f);
    truncated->m_cost.manualEntry = {12.9f};
    // The linear curve rounds the increase before multiplying, with halves going to the even
    // number: 2.5 becomes 2, so level 3 costs 100 + 3 * 2 = 106. The other curves truncate the
    // finished sum: 10 * 1.5^2 = 22.5 gives 22, and 50 + 2.5 * 3^2 = 72.5 gives 72. Past the last
    // manual entry the cost stays at 40.
    const std::vector<Case> cases = {
        {"linear 2.5 rounds to 2", Linear(100, 2.5f), {100, 102, 104, 106}},
        {"linear 3.5 rounds to 4", Linear(100, 3.5f), {100, 104, 108, 112}},
        {"exponential truncates 22.5", exponential, {10, 15, 22}},
        {"quadratic truncates 72.5", quadratic, {50, 52, 60, 72}},
        {"manual entries win and hold their last", manual, {10, 20, 40, 40, 40, 40}},
        {"manual entries truncate", truncated, {12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (size_t level = 0; level < c.costs.size(); ++level)
            EXPECT_EQ(c.data->GetCost(static_cast<std::int32_t>(level)), c.costs[level]) << "level " << level;
    }
    // The sum would exceed the 64-bit range by 5, so the cost stops at the maximum instead of
    // wrapping to a negative price.
    EXPECT_EQ(Linear(INT64_MAX - 5, 10.0f)->GetCost(1), INT64_MAX);
}

TEST_F(Upgrades, ValuesCapInternallyWhileTheirTextShowsTheUncappedValue)
{
    UpgradeData data;
    data.m_value.initialValue = 1.0f;
    data.m_value.increaseValue = 0.5f;
    data.m_levelCap = {true, true, 3};
    // With the cap applied, level 5 counts as 3: 1 + 0.5 * 3 = 2.5. Without it the result is 1 +
    // 0.5 * 5 = 3.5, and the formatted text follows this second figure.
    EXPECT_FLOAT_EQ(data.GetValue(5, true), 2.5f);
    EXPECT_FLOAT_EQ(data.GetValue(5, false), 3.5f);
    EXPECT_EQ(data.GetValueFormatted(5), "3.5s");
    EXPECT_EQ(data.GetValueFormatted(2), "2s");
    EXPECT_FALSE(data.IsAtLevelCap(9));

    data.m_value.exponential = true;
    // Exponential growth gives 1 * 2^3 = 8. The quadratic curve below gives 1 + 2 * 3^2 = 19, with
    // the exponential flag cleared so that one curve applies at a time.
    data.m_value.increaseValue = 2.0f;
    EXPECT_FLOAT_EQ(data.GetValue(3, false), 8.0f);
    data.m_value.exponential = false;
    data.m_value.quadratic = true;
    EXPECT_FLOAT_EQ(data.GetValue(3, false), 19.0f);
}

TEST_F(Upgrades, CostTextUsesTheNumberFormatThenTheCompositeFormat)
{
    auto data = Linear(1234567, 0.0f);
    // Formatting has two stages: the number format shapes the digits, then the composite format
    // wraps them. An empty number format leaves the digits ungrouped, and replacing the composite
    // format removes the dollar sign.
    EXPECT_EQ(data->GetCostFormatted(0, "#,##0"), "$1,234,567");
    EXPECT_EQ(data->GetCostFormatted(0, ""), "$1234567");
    data->SetCostFormatString("{0} coins");
    EXPECT_EQ(data->GetCostFormatted(0, "n0"), "1,234,567 coins");
}

TEST_F(Upgrades, LevelsPersistUnderTheNameAsSubKeyAndEveryLevelIsAnnounced)
{
    UpgradeManager& manager = RegisterSpeed();
    std::vector<std::string> raised;
    UpgradeManager::UpgradeUpgraded.Subscribe(
        platform::Callback<const std::string&>::Lambda([&](const std::string& name) { raised.push_back(name); }));
    manager.Upgrade("Speed", false);
    // The second argument makes no difference here: both calls raise the level and the event.
    manager.Upgrade("Speed", true);
    EXPECT_EQ(raised, (std::vector<std::string>{"Speed", "Speed"}));
    EXPECT_EQ(manager.GetLastUpgradeType(), "Speed");
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_MANAGER_UPGRADE, -1, "Speed"), 2);
    // The level lives under key plus name, so the key alone still yields the fallback of -1.
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_MANAGER_UPGRADE, -1), -1);
    // Level -1 asks for the cost at the current level: at level 2 that is 100 + 2 * 2 = 104. An
    // explicit 0 asks for the first price whatever the level.
    EXPECT_EQ(manager.GetCost("Speed", -1), 104);
    EXPECT_EQ(manager.GetCost("Speed", 0), 100);
    manager.LastUpgradePurchasedForVideo("Speed");
    EXPECT_EQ(manager.GetLastUpgradeType(), "");

    // Registering after the relaunch is enough to bring back the stored level of 2.
    Relaunch();
    EXPECT_EQ(RegisterSpeed().GetLevel("Speed"), 2);
}

TEST_F(Upgrades, DuplicateAndUnknownNamesAreRefusedWithAnError)
{
    UpgradeManager& manager = RegisterSpeed();
    // The duplicate would cost 1; the 100 checked next shows that the first data stayed in place.
    manager.Register("Speed", Linear(1, 1.0f), 7);
    EXPECT_EQ(manager.GetCost("Speed", 0), 100);
    EXPECT_EQ(manager.GetLevel("Speed"), 0);
    EXPECT_TRUE(Logged("UpgradeManager: upgrade \"Speed\" is already registered; the first stays"));

    manager.Upgrade("Power", false);
    // An unknown name answers with level 0 and an empty name rather than failing, and the refused
    // upgrade writes nothing, as the fallback of -1 shows.
    EXPECT_EQ(manager.GetLevel("Power"), 0);
    EXPECT_EQ(manager.GetName("Power"), "");
    EXPECT_TRUE(Logged("UpgradeManager: cannot upgrade upgrade \"Power\": it was never registered"));
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_MANAGER_UPGRADE, -1, "Power"), -1);
}

TEST_F(Upgrades, ButtonShowsNameLevelCostAndValueAndFollowsTheBalance)
{
    RegisterSpeed();
    SimpleBank::Instance()->OverrideMoney(50);
    UpgradeButton& button = MakeButton();
    EXPECT_EQ(Label(button, "Name"), "Speed");
    // The label counts from 1, so the stored level 0 reads "Level 1".
    EXPECT_EQ(Label(button, "Level"), "Level 1");
    EXPECT_EQ(Label(button, "Cost"), "$100");
    EXPECT_EQ(Label(button, "Value"), "1s");
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(State(button), "Disabled");

    // No frame passes before the checks: the button reacts to the balance change itself, and its
    // request is visible in the animator at once.
    SimpleBank::Instance()->AddMoney(1'234'567);
    EXPECT_TRUE(Interactable(button));
    EXPECT_EQ(State(button), "Default");
}

TEST_F(Upgrades, PressingBuysTheNextLevelUntilTheCapWhichChargesNothing)
{
    StartAudio();
    RegisterSpeed();
    SimpleBank::Instance()->OverrideMoney(1000);
    UpgradeButton& button = MakeButton();
    platform::Button& control = *button.GetNode().GetComponent<platform::Button>();
    // Prices rise with the level: 1000 - 100 = 900, then - 102 = 798, then - 104 = 694.
    for (std::int64_t expected : {900, 798, 694})
    {
        control.Press();
        EXPECT_EQ(SimpleBank::Instance()->Money(), expected);
    }
    EXPECT_EQ(Effects().OneShotsPlaying(), 3);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("Speed"), 3);
    // The stored level is 3, the cap, and the label shows one more. The value is 1 + 0.5 * 3 =
    // 2.5.
    EXPECT_EQ(Label(button, "Level"), "Level 4");
    EXPECT_EQ(Label(button, "Value"), "2.5s");
    EXPECT_EQ(State(button), "Max");
    EXPECT_FALSE(Interactable(button));

    // Calling the handler directly goes past the disabled control, so the button's own handling of
    // the cap is what prevents a sound, a charge or another level.
    button.OnPressed();
    EXPECT_EQ(Effects().OneShotsPlaying(), 3);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 694);
    EXPECT_EQ(UpgradeManager::Instance()->GetLevel("Speed"), 3);
    EXPECT_TRUE(Tovaro::GetBool(Keys::UPGRADE_PURCHASED, false, "Speed"));
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_UNAFFORD_COUNT, -1, "Speed"), 0);
}

TEST_F(Upgrades, AFailedPurchaseOnlyDisablesTheButtonAndThePressEffectLivesOneSecond)
{
    RegisterSpeed();
    // Enough for the first price of 100; the 50 left over does not cover the next one, 102.
    SimpleBank::Instance()->OverrideMoney(150);
    UpgradeButton& button = MakeButton();
    button.OnPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 50);
    ASSERT_NE(button.GetNode().Find("PressSpark"), nullptr);
    EXPECT_TRUE(button.GetNode().Find("PressSpark")->ActiveSelf());
    // The first purchase left too little money, so the control is enabled by force to reach the
    // failing path. The press must take nothing and disable it again.
    button.m_button->SetInteractable(true);
    button.OnPressed();
    EXPECT_FALSE(Interactable(button));
    EXPECT_EQ(SimpleBank::Instance()->Money(), 50);
    Tick(33);
    EXPECT_EQ(button.GetNode().Find("PressSpark"), nullptr);
}

TEST_F(Upgrades, HintArrowWithoutThresholdShowsOnlyUntilTheFirstPurchase)
{
    auto data = platform::Resources::Load<UpgradeData>("Data/SpeedUpgrade");
    // -1 turns the visit threshold off. Lifting the cap keeps the maximum level from having a say
    // in whether the arrow shows.
    data->m_cost.attemptsWhilstAvailableBeforeUpgradeHint = -1;
    data->m_levelCap.isCapped = false;
    UpgradeManager::Instance()->Register("Speed", data, 0);
    SimpleBank::Instance()->OverrideMoney(10'000);
    UpgradeButton* button = &MakeButton();
    EXPECT_TRUE(ArrowShown(*button));
    button->OnPressed();
    EXPECT_FALSE(ArrowShown(*button));
    // Later buttons can afford the upgrade too, yet the arrow stays hidden, because the purchase
    // is remembered outside the button.
    for (int visit = 0; visit < 5; ++visit)
    {
        platform::DestroyImmediate(&button->GetNode());
        button = &MakeButton();
        EXPECT_FALSE(ArrowShown(*button));
    }
}

TEST_F(Upgrades, HintArrowWithThresholdReturnsAfterThatManyAffordableStarts)
{
    RegisterSpeed();
    SimpleBank::Instance()->OverrideMoney(10'000);
    UpgradeButton* button = &MakeButton();
    EXPECT_TRUE(ArrowShown(*button));
    button->OnPressed();
    EXPECT_FALSE(ArrowShown(*button));
    std::vector<bool> shown;
    // The purchase put the counter at 0, and a start with enough money adds 1. The arrow therefore
    // stays hidden at 1 and 2 and returns at 3, the asset's threshold.
    for (int visit = 0; visit < 3; ++visit)
    {
        platform::DestroyImmediate(&button->GetNode());
        button = &MakeButton();
        shown.push_back(ArrowShown(*button));
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_AFFORD_COUNT, -1, "Speed"), 3);
    // Buying clears the counter as well as the arrow, so the wait begins again.
    button->OnPressed();
    EXPECT_FALSE(ArrowShown(*button));
    EXPECT_EQ(Tovaro::GetInt(Keys::UPGRADE_AFFORD_COUNT, -1, "Speed"), 0);
}

TEST_F(Upgrades, ButtonTakesTheOrderOfItsUpgradeAmongItsSiblings)
{
    RegisterSpeed();
    platform::Node* row = platform::Node::Create("Row");
    platform::Node::Create("First", row);
    platform::Node::Create("Second", row);
    platform::Node* node = platform::Resources::Instantiate("Prefabs/UpgradeButton", row);
    // Instantiating appends the button after the two existing children. It moves to the front in
    // its first frame, not at creation.
    EXPECT_EQ(node->SiblingIndex(), 2u);
    Tick();
    EXPECT_EQ(node->SiblingIndex(), 0u);
}
