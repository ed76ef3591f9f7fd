#pragma once

#include "core/CoreAccess.h"

#include <chrono>
#include <cstdint>

namespace VXCore
{
namespace SaveData
{
class SaveDataManager;
}

namespace Stats
{
// Keeps the installation's usage statistics in the "BUCKET_USE_STATS" bucket: install time, starts and resumes (in
// total and for the running version), time in use and plays. Times are milliseconds since 1970-01-01 (UTC).
// Without a store manager every getter returns its default.
class UseStatsManager
{
  public:
    static constexpr const char* TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr const char* TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";

    // The session starts now.
    UseStatsManager();

    // The start-of-app update: install time on the first start, boot counters, version bookkeeping.
    void Initialise(SaveData::SaveDataManager* saveDataManager);
    // Pausing closes the session into the accumulated time; resuming counts a session and restarts its clock.
    void DoOnApplicationPause(bool paused);

    std::int64_t GetInstallTime() const;
    std::int64_t GetTimeSinceInstallTime() const;
    std::chrono::sys_time<std::chrono::milliseconds> DateTimeSinceInstall() const;
    // Whole days from the install time to now.
    std::int32_t NumberOfDaysSinceInstall() const;
    // Whole days from the install date to today's date (UTC), ignoring the time of day.
    std::int32_t NumberOfDaysSinceInstallIgnoringTime() const;

    std::int32_t GetNumberOfBoots() const;
    std::int32_t GetNumberOfBootsThisVersion() const;
    std::int32_t GetNumberOfSessions() const;
    std::int32_t GetNumberOfSessionsThisVersion() const;

    std::int64_t GetSessionStartTime() const
    {
        return m_sessionStartTime;
    }
    std::int64_t GetTimeSinceSessionStartTime() const;
    std::int64_t GetLastSessionFinishedTimeStamp() const;
    // The stored total plus the running session.
    std::int64_t GetAccumulativeSessionTime() const;
    std::int64_t GetAccumulativeSessionTimeSeconds() const;
    // True when the first installed version is not the running one.
    bool GetHasBeenUpdated() const;

    void RecordANewPlay();
    std::int32_t GetTotalNumberOfPlays() const;
    std::int32_t GetNumberOfPlaysThisBoot() const
    {
        return m_gamesPlayedThisBoot;
    }
    std::int32_t GetInterstitialsWatched() const;

  private:
    CoreAccess m_store;
    std::int64_t m_sessionStartTime = 0;
    std::int32_t m_gamesPlayedThisBoot = 0;
    // A second pause without a resume in between would count the ended session twice.
    bool m_paused = false;
};
} // namespace Stats
} // namespace VXCore
