/*
 * Maintains usage counters and times in the save store and answers questions derived from them.
 * Constructing the manager starts the session clock; Initialise then connects the store and does
 * the bookkeeping for one start of the app, so it must run before stored values are read or
 * changed. Pause and resume events close and reopen sessions. The session's start time and the
 * plays of this boot live only in memory, and the other figures are read from the store on
 * request.
 */
#include "UseStatsManager.h"

#include "EmbededVersion.h"

#include "core/CoreEvents.h"
#include "core/save/BucketUseStats.h"
#include "core/utils/TimeUtils.h"

#include <string>

namespace VXCore::Stats
{
namespace
{
using Keys = SaveData::BucketUseStats;

constexpr std::int64_t MILLISECONDS_PER_DAY = 24LL * 60 * 60 * 1000;

std::int64_t Now()
{
    return Utils::TimeUtils::GetEpochTimeMills();
}

// Days since 1970-01-01 of the date that holds `epochMills`, rounding toward the past.
std::int64_t DayNumber(std::int64_t epochMills)
{
    // Integer division rounds toward zero, which is wrong for times before 1970. For -1 the
    // quotient is 0 and the remainder negative, so the result becomes day -1.
    const std::int64_t day = epochMills / MILLISECONDS_PER_DAY;
    return epochMills % MILLISECONDS_PER_DAY < 0 ? day - 1 : day;
}
} // namespace

UseStatsManager::UseStatsManager() : m_sessionStartTime(Now())
{
}

void UseStatsManager::Initialise(SaveData::SaveDataManager* saveDataManager)
{
    m_store = CoreAccess(saveDataManager);

    // 1. The first start of the installation.
    if (m_store.GetLong(Keys::INSTALL_TIME, 0) == 0)
    {
        // Zero stands for not yet recorded, so the time is written once and later starts keep it.
        m_store.SetLong(Keys::INSTALL_TIME, Now());
    }
    // 2. One more start.
    m_store.IncrementAndSetInt(Keys::BOOT_COUNT, {}, 1);
    // Must come before the reset in step 3; counted after it, the first start of a version would
    // leave 1 and not 0.
    m_store.IncrementAndSetInt(Keys::BOOT_COUNT_THIS_VERSION, {}, 1);
    // 3. A new version restarts its own counters (so its first start leaves them at 0).
    if (m_store.GetString(Keys::CURRENT_INSTALL_VERSION, "") != EmbededVersion::Version)
    {
        m_store.SetInt(Keys::SESSION_COUNT_THIS_VERSION, 0);
        m_store.SetInt(Keys::BOOT_COUNT_THIS_VERSION, 0);
        m_store.SetString(Keys::CURRENT_INSTALL_VERSION, EmbededVersion::Version);
    }
    // 4. The version of the first start.
    if (m_store.GetString(Keys::ORIGINAL_INSTALL_VERSION, "").empty())
    {
        // Kept across updates once written, which lets GetHasBeenUpdated compare it with the
        // running version.
        m_store.SetString(Keys::ORIGINAL_INSTALL_VERSION, EmbededVersion::Version);
    }
}

void UseStatsManager::DoOnApplicationPause(bool paused)
{
    if (paused)
    {
        if (m_paused)
        {
            return;
        }
        m_paused = true;
        // Adds the running session to the stored total. With 60000 stored and a session begun 5000
        // ms ago, 65000 is written back.
        const std::int64_t accumulated = GetAccumulativeSessionTime();
        m_store.SetLong(Keys::SESSION_FINISHED_TIME_STAMP, Now());
        m_store.SetLong(Keys::ACCUMULATIVE_SESSION_TIME, accumulated);
        return;
    }
    m_paused = false;
    m_store.IncrementAndSetInt(Keys::SESSION_COUNT, {}, 1);
    m_store.IncrementAndSetInt(Keys::SESSION_COUNT_THIS_VERSION, {}, 1);
    // Restarting the clock keeps the time spent paused out of the next session's length.
    m_sessionStartTime = Now();
}

std::int64_t UseStatsManager::GetInstallTime() const
{
    return m_store.GetLong(Keys::INSTALL_TIME, 0);
}

std::int64_t UseStatsManager::GetTimeSinceInstallTime() const
{
    return Now() - GetInstallTime();
}

// Gives the moment of installation as a UTC time point, not the time elapsed since then.
std::chrono::sys_time<std::chrono::milliseconds> UseStatsManager::DateTimeSinceInstall() const
{
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(GetInstallTime()));
}

// Counts full 24-hour periods. Installed at 23:00 and asked at 01:00 the next day, it gives 0.
std::int32_t UseStatsManager::NumberOfDaysSinceInstall() const
{
    return static_cast<std::int32_t>(GetTimeSinceInstallTime() / MILLISECONDS_PER_DAY);
}

// Compares calendar dates, so the same two hours from 23:00 to 01:00 give 1.
std::int32_t UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() const
{
    return static_cast<std::int32_t>(DayNumber(Now()) - DayNumber(GetInstallTime()));
}

std::int32_t UseStatsManager::GetNumberOfBoots() const
{
    return m_store.GetInt(Keys::BOOT_COUNT, 0);
}

std::int32_t UseStatsManager::GetNumberOfBootsThisVersion() const
{
    return m_store.GetInt(Keys::BOOT_COUNT_THIS_VERSION, 0);
}

std::int32_t UseStatsManager::GetNumberOfSessions() const
{
    return m_store.GetInt(Keys::SESSION_COUNT, 0);
}

std::int32_t UseStatsManager::GetNumberOfSessionsThisVersion() const
{
    return m_store.GetInt(Keys::SESSION_COUNT_THIS_VERSION, 0);
}

std::int64_t UseStatsManager::GetTimeSinceSessionStartTime() const
{
    return Now() - m_sessionStartTime;
}

std::int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const
{
    return m_store.GetLong(Keys::SESSION_FINISHED_TIME_STAMP, 0);
}

std::int64_t UseStatsManager::GetAccumulativeSessionTime() const
{
    return m_store.GetLong(Keys::ACCUMULATIVE_SESSION_TIME, 0) + GetTimeSinceSessionStartTime();
}

// Drops the part below a second: 1999 ms gives 1.
std::int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() const
{
    return GetAccumulativeSessionTime() / 1000;
}

bool UseStatsManager::GetHasBeenUpdated() const
{
    return m_store.GetString(Keys::ORIGINAL_INSTALL_VERSION, "") != EmbededVersion::Version;
}

// The event is raised last, after both counters include the new play.
void UseStatsManager::RecordANewPlay()
{
    ++m_gamesPlayedThisBoot;
    m_store.IncrementAndSetInt(Keys::TOTAL_NUMBER_OF_PLAYS, {}, 1);
    CoreEvents::NewPlayRecorded().Raise();
}

std::int32_t UseStatsManager::GetTotalNumberOfPlays() const
{
    return m_store.GetInt(Keys::TOTAL_NUMBER_OF_PLAYS, 0);
}

std::int32_t UseStatsManager::GetInterstitialsWatched() const
{
    return m_store.GetInt(Keys::INTERSTITIALS_WATCHED, 0);
}
} // namespace VXCore::Stats
