/*
 * Checks how the bank loads, changes, stores and announces its balance, and how a coin widget
 * counts towards that balance on a label. A change made through the bank goes to the save store
 * and to the static MoneyValueChanged event; the widget takes its target from there and moves the
 * shown figure one step per tick. Tests therefore change the bank first and then tick.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "kit/progression/CoinWidget.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using VXCore::Tovaro;

namespace
{
class Bank : public KitTest
{
  protected:
    // A coin widget "$<n>c" over a fresh label, started so that it shows the balance.
    CoinWidget& MakeWidget(std::int32_t speed = 4)
    {
        platform::Text& label = MakeLabel("Coins");
        m_label = &label;
        CoinWidget& widget = label.GetNode().AddComponent<CoinWidget>();
        // The fields are filled in before the tick below, which brings the first balance onto the
        // label.
        widget.m_currentMoney = &label;
        widget.m_currencyPrefix = "$";
        widget.m_currencySuffix = "c";
        widget.m_valueInterpSpeed = speed;
        Tick();
        return widget;
    }

    // The figures shown on successive ticks until the display stops changing.
    std::vector<std::int64_t> CountTicks(const CoinWidget& widget)
    {
        std::vector<std::int64_t> shown;
        // The guard ends the loop after 100 ticks if the figure does not settle, so a broken count
        // fails a comparison instead of hanging the run.
        for (int guard = 0; guard < 100 && widget.m_followValue != widget.m_value; ++guard)
        {
            Tick();
            shown.push_back(widget.m_followValue);
        }
        return shown;
    }

    // Filled by lambdas that capture the fixture and sit in a static event; the base TearDown
    // clears that event before this vector is destroyed.
    std::vector<std::int64_t> m_raised;
    platform::Text* m_label = nullptr;
};
} // namespace

TEST_F(Bank, LoadsTheStoredBalanceAndAnnouncesItOnce)
{
    // Both the stored value and the listener must be in place before the first Instance call,
    // because that call loads the balance and raises the event. The amount does not fit in 32
    // bits.
    Tovaro::SetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, 5'000'000'000LL);
    SimpleBank::MoneyValueChanged.Subscribe(
        platform::Callback<std::int64_t>::Lambda([this](std::int64_t v) { m_raised.push_back(v); }));
    EXPECT_EQ(SimpleBank::Instance()->Money(), 5'000'000'000LL);
    EXPECT_EQ(m_raised, (std::vector<std::int64_t>{5'000'000'000LL}));
}

TEST_F(Bank, PurchaseSucceedsAtTheBalanceAndChangesNothingAboveIt)
{
    SimpleBank& bank = *SimpleBank::Instance();
    // Set before subscribing, so m_raised holds nothing but what the purchases raise.
    bank.OverrideMoney(50);
    SimpleBank::MoneyValueChanged.Subscribe(
        platform::Callback<std::int64_t>::Lambda([this](std::int64_t v) { m_raised.push_back(v); }));

    EXPECT_FALSE(bank.Purchase(51));
    EXPECT_EQ(bank.Money(), 50);
    EXPECT_TRUE(m_raised.empty());

    EXPECT_TRUE(bank.Purchase(50));
    EXPECT_EQ(bank.Money(), 0);
    EXPECT_EQ(Tovaro::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY, -1), 0);
    EXPECT_EQ(m_raised, (std::vector<std::int64_t>{0}));
}

TEST_F(Bank, NegativeAmountsLowerTheBalanceBelowZeroAndTheLimitsHold)
{
    SimpleBank& bank = *SimpleBank::Instance();
    bank.AddMoney(-7);
    EXPECT_EQ(bank.Money(), -7);
    // Even a price of 0 is above a balance of -7.
    EXPECT_FALSE(bank.CanAfford(0));
    EXPECT_EQ(Tovaro::GetLong(BucketGameplaySubmodule::SIMPLE_BANK_MONEY), -7);

    bank.OverrideMoney(INT64_MAX - 1);
    bank.AddMoney(10);
    EXPECT_EQ(bank.Money(), INT64_MAX);
    // A negative price adds to the balance: the purchase succeeds, and the sum is held at
    // INT64_MAX instead of wrapping round.
    EXPECT_TRUE(bank.Purchase(-5));
    EXPECT_EQ(bank.Money(), INT64_MAX);
}

TEST_F(Bank, BalanceBeyond32BitsSurvivesARelaunch)
{
    SimpleBank::Instance()->AddMoney(1LL << 40);
    Relaunch();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 1LL << 40);
}

TEST_F(Bank, WidgetShowsTheBalanceAtOnceThenCountsInShrinkingSteps)
{
    struct Case
    {
        std::int64_t from;
        std::int64_t to;
        std::int32_t speed;
        std::vector<std::int64_t> ticks;
    };
    // With speed 4 a step is the remaining distance divided by 4, rounded down, but at least 1.
    // From 0 to 100 that gives 25, then 75 / 4 = 18 to reach 43, then 57 / 4 = 14 to reach 57.
    // From 97 on the quotient is 0, so the figure moves by 1.
    const std::vector<Case> cases = {
        {0, 100, 4, {25, 43, 57, 67, 75, 81, 85, 88, 91, 93, 94, 95, 96, 97, 98, 99, 100}},
        {100, 0, 4, {75, 57, 43, 33, 25, 19, 15, 12, 9, 7, 6, 5, 4, 3, 2, 1, 0}},
        {0, 3, 4, {1, 2, 3}},
        // A speed of 0 or below counts with speed 1: straight to the target.
        {0, 100, 0, {100}},
        {0, 100, -3, {100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " at speed " + std::to_string(c.speed));
        SimpleBank::Instance()->OverrideMoney(c.from);
        CoinWidget& widget = MakeWidget(c.speed);
        EXPECT_EQ(m_label->GetText(), "$" + std::to_string(c.from) + "c");
        SimpleBank::Instance()->OverrideMoney(c.to);
        EXPECT_EQ(CountTicks(widget), c.ticks);
        EXPECT_EQ(m_label->GetText(), "$" + std::to_string(c.to) + "c");
        // Takes this widget off the event before the next case changes the balance. m_label
        // dangles until MakeWidget sets it again.
        platform::DestroyImmediate(&widget.GetNode());
    }
}

TEST_F(Bank, ASecondChangeMidCountJumpsToTheFirstTargetAndTheSameTargetDoesNotRestart)
{
    CoinWidget& widget = MakeWidget();
    SimpleBank::Instance()->OverrideMoney(100);
    Tick(2);
    EXPECT_EQ(widget.m_followValue, 43);

    SimpleBank::SendMoneyValueChanged(100);
    EXPECT_EQ(widget.m_followValue, 43);
    EXPECT_EQ(m_label->GetText(), "$43c");

    // The count towards 100 is cut short: the label jumps to 100, and the next tick starts from
    // there with (200 - 100) / 4 = 25.
    SimpleBank::Instance()->OverrideMoney(200);
    EXPECT_EQ(m_label->GetText(), "$100c");
    Tick();
    EXPECT_EQ(widget.m_followValue, 125);
}

TEST_F(Bank, AWidgetShownAgainCountsOnToTheBalanceItWasGivenWhileHidden)
{
    CoinWidget& widget = MakeWidget();
    widget.GetNode().SetActive(false);
    SimpleBank::Instance()->OverrideMoney(100);
    Tick(30);
    EXPECT_EQ(m_label->GetText(), "$0c") << "hidden, nothing counts";
    widget.GetNode().SetActive(true);
    // The count goes on as it would have: its first tick as it is shown, then one per wait.
    EXPECT_EQ(m_label->GetText(), "$25c");
    // The full count from 0 to 100 takes 17 ticks, and showing the widget has already used the
    // first.
    EXPECT_EQ(CountTicks(widget).size(), 16u);
    EXPECT_EQ(m_label->GetText(), "$100c");
}

TEST_F(Bank, DestroyedWidgetStopsListening)
{
    CoinWidget& widget = MakeWidget();
    EXPECT_EQ(SimpleBank::MoneyValueChanged.Count(), 1u);
    platform::DestroyImmediate(&widget.GetNode());
    EXPECT_EQ(SimpleBank::MoneyValueChanged.Count(), 0u);
}
