/*
 * Checks how the use statistics count installs, boots, sessions and plays, and what of that
 * survives a restart, against a clock that the tests move by hand. A fixture test calls Boot() to
 * load the store from disk and put a new UseStatsManager over it, acts on that manager, then
 * compares its getters or the raw values in m_core. Quit() has to run before the next Boot() if
 * changes are to reach the disk, because a restart drops what is in memory. The last test does
 * without the fixture and passes no store manager.
 */
#include "core/stats/UseStatsManager.h"

#include "core/CoreAccess.h"
#include "core/CoreEvents.h"
#include "core/save/BucketUseStats.h"
#include "core/utils/TimeUtils.h"

#include <chrono>

#include "save/SaveStoreFixture.h"

using VXCore::SaveData::BucketUseStats;
using VXCore::Stats::UseStatsManager;

namespace
{
// 2024-01-01T12:00:00Z.
constexpr std::int64_t START_MILLS = 1704110400000LL;

class UseStats : public SaveStoreFixture
{
  protected:
    void SetUp() override
    {
        // The clock is replaced before the base class builds the store, so time read during that
        // start already comes from s_now. The lambda needs no capture because s_now is static.
        s_now = START_MILLS;
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] { return s_now; });
        SaveStoreFixture::SetUp();
    }
    void TearDown() override
    {
        // The time source is shared by the whole process, so leaving it set would let later tests
        // read s_now.
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource(nullptr);
    }

    // A start of the app: the store is loaded from disk and the statistics updated.
    UseStatsManager& Boot()
    {
        // Restart() comes first because the new UseStatsManager is given the pointer of the store
        // manager it builds. A further call destroys the previous UseStatsManager, so a reference
        // from an earlier Boot() must not be used after it.
        Restart();
        m_stats = std::make_unique<UseStatsManager>();
        m_stats->Initialise(m_manager.get());
        return *m_stats;
    }

    void Quit()
    {
        m_manager->SaveAllBuckets();
    }

    static inline std::int64_t s_now = 0;
    std::unique_ptr<UseStatsManager> m_stats;
};
} // namespace

TEST_F(UseStats, FirstStartOnAFreshInstall)
{
    const UseStatsManager& stats = Boot();
    EXPECT_EQ(stats.GetInstallTime(), START_MILLS);
    EXPECT_EQ(stats.GetNumberOfBoots(), 1);
    // The counter for this version starts at 0 while the total starts at 1: it counts the boots
    // that follow the first one of a version.
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats.GetNumberOfSessions(), 0);
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(m_core->GetString(BucketUseStats::CURRENT_INSTALL_VERSION), "0.0.1.0");
    EXPECT_EQ(m_core->GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION), "0.0.1.0");
    EXPECT_FALSE(stats.GetHasBeenUpdated());
}

TEST_F(UseStats, SecondStartOfTheSameVersion)
{
    Boot();
    Quit();
    s_now += 60'000;
    const UseStatsManager& stats = Boot();
    EXPECT_EQ(stats.GetNumberOfBoots(), 2);
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(stats.GetInstallTime(), START_MILLS);
    EXPECT_EQ(stats.GetTimeSinceInstallTime(), 60'000);
    EXPECT_FALSE(stats.GetHasBeenUpdated());
}

TEST_F(UseStats, FirstStartOfANewVersionRestartsItsOwnCounters)
{
    m_core->SetString(BucketUseStats::CURRENT_INSTALL_VERSION, "0.0.0.9");
    m_core->SetString(BucketUseStats::ORIGINAL_INSTALL_VERSION, "0.0.0.9");
    m_core->SetInt(BucketUseStats::BOOT_COUNT, 5);
    m_core->SetInt(BucketUseStats::BOOT_COUNT_THIS_VERSION, 5);
    m_core->SetInt(BucketUseStats::SESSION_COUNT_THIS_VERSION, 3);
    m_core->SetLong(BucketUseStats::INSTALL_TIME, 1000);
    Quit();

    const UseStatsManager& stats = Boot();
    // The totals carry on (5 + 1 = 6) and the install time and original version stay, while both
    // counters of this version drop to 0 from 5 and 3.
    EXPECT_EQ(stats.GetNumberOfBoots(), 6);
    EXPECT_EQ(stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(stats.GetInstallTime(), 1000);
    EXPECT_EQ(m_core->GetString(BucketUseStats::CURRENT_INSTALL_VERSION), "0.0.1.0");
    EXPECT_EQ(m_core->GetString(BucketUseStats::ORIGINAL_INSTALL_VERSION), "0.0.0.9");
    EXPECT_TRUE(stats.GetHasBeenUpdated());
}

TEST_F(UseStats, PauseClosesTheSessionAndResumeStartsAnother)
{
    UseStatsManager& stats = Boot();
    s_now += 30'000;
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(m_core->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME), 30'000);
    EXPECT_EQ(stats.GetLastSessionFinishedTimeStamp(), START_MILLS + 30'000);

    // A repeated pause does not count the same session again.
    s_now += 5'000;
    stats.DoOnApplicationPause(true);
    EXPECT_EQ(m_core->GetLong(BucketUseStats::ACCUMULATIVE_SESSION_TIME), 30'000);

    s_now += 5'000;
    stats.DoOnApplicationPause(false);
    EXPECT_EQ(stats.GetNumberOfSessions(), 1);
    EXPECT_EQ(stats.GetNumberOfSessionsThisVersion(), 1);
    // The pauses came at 30 s and 35 s and the resume at 40 s, so the new session starts at
    // START_MILLS + 40'000. The session count rises on the resume, not on the boot.
    EXPECT_EQ(stats.GetSessionStartTime(), START_MILLS + 40'000);

    s_now += 2'500;
    EXPECT_EQ(stats.GetTimeSinceSessionStartTime(), 2'500);
    // The getter adds the running session to the stored time: 30'000 + 2'500 = 32'500 ms. In
    // seconds the remainder is dropped, giving 32.
    EXPECT_EQ(stats.GetAccumulativeSessionTime(), 32'500);
    EXPECT_EQ(stats.GetAccumulativeSessionTimeSeconds(), 32);
}

TEST_F(UseStats, DaysSinceInstallWithAndWithoutTheTimeOfDay)
{
    s_now = START_MILLS + 11 * 3'600'000LL; // 23:00 on the install day
    UseStatsManager& stats = Boot();
    s_now += 2 * 3'600'000LL; // 01:00 the next day
    // Two hours have passed, which is no full day, but midnight UTC lies between the two times, so
    // the calendar count is already 1. A day later, 26 hours give 1 and 2.
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 0);
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 1);
    s_now += 24 * 3'600'000LL;
    EXPECT_EQ(stats.NumberOfDaysSinceInstall(), 1);
    EXPECT_EQ(stats.NumberOfDaysSinceInstallIgnoringTime(), 2);
    EXPECT_EQ(stats.DateTimeSinceInstall().time_since_epoch(), std::chrono::milliseconds(stats.GetInstallTime()));
}

TEST_F(UseStats, RecordedPlaysAreCountedAndAnnounced)
{
    int announced = 0;
    auto listener = platform::Callback<>::Lambda([&] { ++announced; });
    // Subscribed before Boot(), so the count of 2 also shows that starting up announces no play.
    // The listener refers to a local variable and has to be unsubscribed before the test ends.
    VXCore::CoreEvents::NewPlayRecorded().Subscribe(listener);
    UseStatsManager& stats = Boot();
    stats.RecordANewPlay();
    stats.RecordANewPlay();
    VXCore::CoreEvents::NewPlayRecorded().Unsubscribe(listener);

    EXPECT_EQ(announced, 2);
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 2);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 2);
    Quit();
    // The total comes back from disk, while the count for this boot starts again at 0. This Boot()
    // ends the life of the object behind stats, hence m_stats below.
    EXPECT_EQ(Boot().GetTotalNumberOfPlays(), 2);
    EXPECT_EQ(m_stats->GetNumberOfPlaysThisBoot(), 0);
    EXPECT_EQ(m_stats->GetInterstitialsWatched(), 0);
}

TEST(UseStatsManager, WithoutStoreManagerGettersGiveDefaults)
{
    UseStatsManager stats;
    stats.Initialise(nullptr);
    // A resume without a store must be harmless and leave the session count at 0.
    stats.DoOnApplicationPause(false);
    EXPECT_EQ(stats.GetInstallTime(), 0);
    EXPECT_EQ(stats.GetNumberOfBoots(), 0);
    EXPECT_EQ(stats.GetNumberOfSessions(), 0);
    // Without a store the flag reads true, whereas a fresh install with a store gives false.
    EXPECT_TRUE(stats.GetHasBeenUpdated());
}
