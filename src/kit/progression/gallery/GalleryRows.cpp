#include "GalleryRows.h"

#include "core/utils/TimeUtils.h"
#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/ProgressRewardManager.h"
#include "kit/progression/ResourcesManager.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/popups/PopUpCosmeticUnlock.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/app/TextFormat.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

#include <chrono>

namespace VXGameplay
{
void BankGalleryRow::Earn()
{
    if (SimpleBank* bank = SimpleBank::Instance())
        bank->AddMoney(m_earnAmount);
}

void BankGalleryRow::Spend()
{
    SimpleBank* bank = SimpleBank::Instance();
    if (!bank)
        return;
    const bool bought = bank->Purchase(m_spendAmount);
    platform::Log::Info("Kit gallery: spending " + std::to_string(m_spendAmount) +
                        (bought ? " succeeded" : " was refused") + ", balance " + std::to_string(bank->Money()));
}

void ScoreGalleryRow::AddPoints()
{
    if (ScoreManager* scores = ScoreManager::Instance())
        scores->AddScore(m_points);
}

void ScoreGalleryRow::EndRun()
{
    platform::Node* panel = m_gameOverPanel.Get();
    if (!panel)
        return;
    // Shown again, the game-over widget reads the run and closes it.
    panel->SetActive(false);
    panel->SetActive(true);
}

void ExperienceGalleryRow::GiveXP()
{
    if (ExperienceManager* experience = ExperienceManager::Instance())
        experience->GiveXP(m_xpPerPress);
}

void ResourcesGalleryRow::Find()
{
    if (ResourcesManager* resources = ResourcesManager::Instance())
        resources->Add(m_resource, m_amount);
}

void CosmeticGalleryRow::Next()
{
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        cosmetics->CycleForwardsThroughCosmetics();
}

void CosmeticGalleryRow::Previous()
{
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        cosmetics->CycleBackwardThroughCosmetics();
}

void CosmeticGalleryRow::Start()
{
    Listen(UnlockManager::CosmeticEquipped.Connect(platform::Bind(this, &CosmeticGalleryRow::HandleEquipped)));
    ShowEquipped();
}

void CosmeticGalleryRow::HandleEquipped(const std::string& /*clientID*/)
{
    ShowEquipped();
}

void CosmeticGalleryRow::ShowEquipped()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    platform::Text* label = m_equippedLabel.Get();
    if (!cosmetics || !label)
        return;
    const auto equipped = cosmetics->GetEquippedCosmetic();
    label->SetText(platform::TextFormat::Format(m_labelFormat, equipped ? equipped->localKey : std::string()));
}

void CosmeticGalleryRow::UnlockNext()
{
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    // One offer at a time.
    if (!cosmetics || m_openPopUp)
        return;
    for (const auto& item : cosmetics->m_cosmetics)
    {
        if (item && !cosmetics->HasUnlockedCosmetic(item->clientID))
        {
            auto* popUp = VXCore::UI::PopUpBase::ShowPopup<VXUserInterface::PopUpCosmeticUnlock>(
                VXUserInterface::PopUpCosmeticUnlock::TEMPLATE_PATH, {});
            if (popUp)
            {
                m_openPopUp = &popUp->GetNode();
                popUp->Config(item, {}, true, true);
            }
            return;
        }
    }
    platform::Log::Info("Kit gallery: every cosmetic is unlocked");
}

void ProgressRewardGalleryRow::TryFlow()
{
    if (ProgressRewardManager* rewards = ProgressRewardManager::Instance())
        rewards->TryDoUnlockFlow(m_level, platform::Bind(this, &ProgressRewardGalleryRow::HandleResult));
}

void ProgressRewardGalleryRow::HandleResult(Result result)
{
    const std::string name = ResultName(result);
    platform::Log::Info("Kit gallery: progress reward " + name);
    platform::RunSummary::Set("progressReward", name);
    if (platform::Text* label = m_resultLabel.Get())
        label->SetText(name);
}

namespace
{
std::int64_t s_clockShiftMilliseconds = 0;
} // namespace

void OfflineEarningsGalleryRow::GoAway()
{
    platform::Engine& engine = platform::Engine::Instance();
    engine.SendApplicationPause(true);
    s_clockShiftMilliseconds += static_cast<std::int64_t>(m_secondsAway) * 1000;
    VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + s_clockShiftMilliseconds;
    });
    platform::Log::Info("Kit gallery: away for " + std::to_string(m_secondsAway) + " s");
    engine.SendApplicationPause(false);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::BankGalleryRow, FIELD(m_earnAmount), FIELD(m_spendAmount), method("Earn", &Self::Earn),
                   method("Spend", &Self::Spend))
PLATFORM_COMPONENT(VXGameplay::ScoreGalleryRow, FIELD(m_points), FIELD(m_gameOverPanel),
                   method("AddPoints", &Self::AddPoints), method("EndRun", &Self::EndRun))
PLATFORM_COMPONENT(VXGameplay::ExperienceGalleryRow, FIELD(m_xpPerPress), method("GiveXP", &Self::GiveXP))
PLATFORM_COMPONENT(VXGameplay::ResourcesGalleryRow, FIELD(m_resource), FIELD(m_amount), method("Find", &Self::Find))
PLATFORM_COMPONENT(VXGameplay::CosmeticGalleryRow, FIELD(m_equippedLabel), FIELD(m_labelFormat),
                   method("Next", &Self::Next), method("Previous", &Self::Previous),
                   method("UnlockNext", &Self::UnlockNext))
PLATFORM_COMPONENT(VXGameplay::ProgressRewardGalleryRow, FIELD(m_resultLabel), FIELD(m_level),
                   method("TryFlow", &Self::TryFlow))
PLATFORM_COMPONENT(VXGameplay::OfflineEarningsGalleryRow, FIELD(m_secondsAway), method("GoAway", &Self::GoAway))
