#include "UpgradeManager.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/utils/TimeUtils.h"
#include "kit/progression/popups/OfflineEarningsPopUp.h"

namespace VXGameplay
{
using VXCore::Tovaro;
using Keys = BucketGameplaySubmodule;

namespace
{
// The stamp is kept as 32-bit epoch seconds.
std::int32_t NowSeconds()
{
    return static_cast<std::int32_t>(VXCore::Utils::TimeUtils::GetEpochTimeSeconds());
}
} // namespace

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                             std::int32_t defaultLevel)
{
    m_offlineEarningsKey = name;
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    m_hasOfflineEarnings = true;
    Register(name, std::move(upgradeData), defaultLevel);
}

void UpgradeManager::CheckOfflineEarnings()
{
    // 1.-2. Time away; a missing stamp reads as now, so counts as no time at all.
    const std::int32_t now = NowSeconds();
    const std::int32_t stamp = Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP, now);
    const float away = static_cast<float>(static_cast<std::int64_t>(now) - stamp);
    // 3. A minute or less (and a stamp in the future) pays nothing.
    if (!(away > m_minTimeAway))
        return;
    // 4. At most two hours are paid.
    const std::int32_t time = static_cast<std::int32_t>(away > m_maxTimeAway ? m_maxTimeAway : away);
    // 5. One pop-up at a time.
    if (VXUserInterface::OfflineEarningsPopUp::IsShowing())
        return;
    // 6. The pop-up shows and pays the sum at the upgrade's current rate.
    auto* popUp = VXCore::UI::PopUpBase::ShowPopup<VXUserInterface::OfflineEarningsPopUp>(
        VXUserInterface::OfflineEarningsPopUp::TEMPLATE_PATH, {});
    if (popUp)
        popUp->Configure(time, GetValue(m_offlineEarningsKey, -1));
}

void UpgradeManager::ResetOfflineTime()
{
    Tovaro::SetInt(Keys::WHILE_AWAY_TIME_STAMP, NowSeconds());
}

void UpgradeManager::OnApplicationPause(bool paused)
{
    if (!m_hasOfflineEarnings || !m_initialised)
        return;
    if (paused)
        ResetOfflineTime();
    else
        CheckOfflineEarnings();
}
} // namespace VXGameplay
