/*
 * Checks the coins paid for time spent away. The manager stamps the clock when the game pauses,
 * compares it on resume or in Configure, and opens a pop-up with the sum; pressing Continue banks
 * it and stamps again. The fixture drives this with a controllable clock, either writing the stamp
 * itself to imitate an earlier session or going through a pause and resume. An upgrade registered
 * for offline earnings and a configured manager are both needed before anything happens.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "kit/progression/popups/OfflineEarningsPopUp.h"
#include "ui/popups/SystemBackButton.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using VXCore::Tovaro;
using VXUserInterface::OfflineEarningsPopUp;
using Keys = BucketGameplaySubmodule;

namespace
{
// Seconds, small enough to fit the 32-bit integer the stamp is stored in. Tests that never set the
// clock still expect a first pause to stamp exactly this value, so it has to match the clock the
// fixture starts with.
constexpr std::int64_t START = 1'700'000'000;

class OfflineEarnings : public KitTest
{
  protected:
    // "Income" pays `rate` coins a minute at its current level (0).
    UpgradeManager& RegisterIncome(float rate)
    {
        auto data = std::make_shared<UpgradeData>();
        data->m_value.initialValue = rate;
        data->m_value.increaseValue = 1.0f;
        UpgradeManager& manager = *UpgradeManager::Instance();
        manager.RegisterOfflineEarnings("Income", data, 0);
        // Left unconfigured on purpose: Configure is what runs the launch check, so each test
        // chooses when, or whether, that happens.
        return manager;
    }

    static OfflineEarningsPopUp* OpenPopUp()
    {
        return platform::FindFirstObjectOfType<OfflineEarningsPopUp>();
    }
    static std::string AmountShown()
    {
        // Needs an open pop-up, so tests assert that OpenPopUp() is not null first.
        return OpenPopUp()->m_amountUI->GetText();
    }

    // Away for `seconds` since a pause, then back.
    void AwayFor(std::int64_t seconds)
    {
        // The pause has to come before the clock moves, because it writes the stamp that the
        // resume measures from.
        m_engine->SendApplicationPause(true);
        AdvanceClock(seconds);
        m_engine->SendApplicationPause(false);
    }
};
} // namespace

TEST_F(OfflineEarnings, PaysWholeMinutesOverAMinuteAwayUpToTwoHours)
{
    struct Case
    {
        std::int64_t away;
        float rate;
        const char* shown; // nullptr: no pop-up
    };
    // The rate is rounded half to even before it is multiplied by whole minutes: 2.5 becomes 2, so
    // 120 s pays 2 * 2 = 4 and not 5, while 3.5 becomes 4 and pays 4 * 120 = 480. Exactly 60 s is
    // not enough, three hours count as 120 minutes, and a clock that went backwards pays nothing.
    const std::vector<Case> cases = {{60, 2.5f, nullptr},      {61, 2.5f, "$2"},      {119, 2.5f, "$2"},
                                     {120, 2.5f, "$4"},        {7200, 2.5f, "$240"},  {3 * 3600, 2.5f, "$240"},
                                     {3 * 3600, 3.5f, "$480"}, {-500, 2.5f, nullptr}, {7200, 1000.0f, "$120,000"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.away) + " s at " + std::to_string(c.rate));
        // A pop-up still showing from the previous case would block the next one, so every case
        // begins with a fresh launch.
        Relaunch();
        SetClock(START);
        // Written directly to stand for the end of an earlier session; the check then runs from
        // Configure, with no pause or resume involved.
        Tovaro::SetInt(Keys::WHILE_AWAY_TIME_STAMP, static_cast<std::int32_t>(START));
        AdvanceClock(c.away);
        RegisterIncome(c.rate).Configure(false);
        if (!c.shown)
        {
            EXPECT_EQ(OpenPopUp(), nullptr);
            EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
            continue;
        }
        ASSERT_NE(OpenPopUp(), nullptr);
        EXPECT_EQ(AmountShown(), c.shown);
        EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
        // The check itself never writes the stamp.
        EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START);
    }
}

TEST_F(OfflineEarnings, AFirstLaunchMeasuresNoTimeAway)
{
    RegisterIncome(2.5f).Configure(false);
    EXPECT_EQ(OpenPopUp(), nullptr);
    // The default of -1 shows that no stamp exists: Configure neither found one nor wrote one.
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP, -1), -1);
}

TEST_F(OfflineEarnings, PauseStampsResumeChecksAndContinuePaysOnce)
{
    RegisterIncome(2.5f).Configure(false);
    AwayFor(3 * 3600);
    ASSERT_NE(OpenPopUp(), nullptr);
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START);

    // Another pause and resume while it is open: the stamp moves, no second pop-up, the sum stays.
    AwayFor(600);
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START + 3 * 3600);
    EXPECT_EQ(platform::FindObjectsOfType<OfflineEarningsPopUp>().size(), 1u);
    // The ten minutes of the second absence would be worth 2 * 10 = 20; the open pop-up keeps its
    // first sum.
    EXPECT_EQ(AmountShown(), "$240");

    OfflineEarningsPopUp* popUp = OpenPopUp();
    // Five more seconds separate the time of the Continue press from the time of the last resume,
    // so the stamp below shows which of the two was written.
    AdvanceClock(5);
    popUp->OnContinueButtonPressed();
    // A second press while the pop-up is closing must neither pay nor stamp again.
    popUp->OnContinueButtonPressed();
    EXPECT_EQ(SimpleBank::Instance()->Money(), 240);
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START + 3 * 3600 + 600 + 5);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    Tick(30);
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 240);
}

TEST_F(OfflineEarnings, NothingIsWrittenOrCheckedBeforeConfigureOrWithoutAnOfflineUpgrade)
{
    // An old stamp that would earn coins if it were checked, and that would visibly change if a
    // pause wrote over it.
    Tovaro::SetInt(Keys::WHILE_AWAY_TIME_STAMP, static_cast<std::int32_t>(START - 1000));
    UpgradeManager& manager = *UpgradeManager::Instance();
    manager.Register("Speed", std::make_shared<UpgradeData>(), 0);
    manager.Configure(false);
    AwayFor(600);
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START - 1000);

    // A new manager with the offline upgrade, not configured yet.
    UpgradeManager::ResetStaticState();
    platform::DestroyImmediate(&manager.GetNode());
    RegisterIncome(2.5f);
    AwayFor(600);
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_EQ(Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), START - 1000);
}

TEST_F(OfflineEarnings, ThePopUpTakesTheCappedRateOfTheCurrentLevel)
{
    // 2 + 1 per level, held at level 1 by an internal cap: level 2 pays 3 a minute.
    auto data = std::make_shared<UpgradeData>();
    data->m_value.initialValue = 2.0f;
    data->m_value.increaseValue = 1.0f;
    data->m_levelCap = {true, true, 1};
    UpgradeManager& manager = *UpgradeManager::Instance();
    manager.RegisterOfflineEarnings("Income", data, 0);
    // Two upgrades bring the level to 2, past the cap of 1.
    manager.Upgrade("Income", false);
    manager.Upgrade("Income", false);
    manager.Configure(false);
    AwayFor(120);
    ASSERT_NE(OpenPopUp(), nullptr);
    // Two minutes at the capped rate of 3 give 6; without the cap, level 2 would pay 4 a minute
    // and give 8.
    EXPECT_EQ(OpenPopUp()->m_amount, 6);
}

TEST_F(OfflineEarnings, APopUpClosedWithoutContinuePaysNothingAndBlocksLaterOnes)
{
    RegisterIncome(2.5f).Configure(false);
    AwayFor(300);
    ASSERT_NE(OpenPopUp(), nullptr);
    VXCore::UI::SystemBackButton::Press();
    Tick(30);
    EXPECT_EQ(OpenPopUp(), nullptr);
    EXPECT_EQ(SimpleBank::Instance()->Money(), 0);
    // Closing with the back button leaves the showing flag set, unlike Continue, and that flag
    // keeps the next absence from opening a pop-up.
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    AwayFor(300);
    EXPECT_EQ(OpenPopUp(), nullptr);
}
