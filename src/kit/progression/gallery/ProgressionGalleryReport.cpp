/*
 * Reports progress in two ways. Handlers connected in Awake write a log line when the kit
 * announces a change, which keeps the order of events. LateUpdate instead reads the managers and
 * labels each frame and sets the summary values again, so the summary describes the latest state,
 * not the history. Nothing here changes the kit's state, and a manager that does not exist is
 * skipped.
 */
#include "ProgressionGalleryReport.h"

#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/UpgradeManager.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace VXGameplay
{
using platform::Bind;

void ProgressionGalleryReport::Awake()
{
    // Connected in Awake and not in Start, so that changes made while other components start are
    // logged too. The signals are static, so the managers need not exist yet.
    Listen(SimpleBank::MoneyValueChanged.Connect(Bind(this, &ProgressionGalleryReport::HandleMoney)));
    Listen(UpgradeManager::UpgradeUpgraded.Connect(Bind(this, &ProgressionGalleryReport::HandleUpgrade)));
    Listen(ExperienceManager::LevelUp.Connect(Bind(this, &ProgressionGalleryReport::HandleLevelUp)));
    Listen(UnlockManager::CosmeticEquipped.Connect(Bind(this, &ProgressionGalleryReport::HandleEquipped)));
    Listen(UnlockManager::CosmeticUnlocked.Connect(Bind(this, &ProgressionGalleryReport::HandleUnlocked)));
}

void ProgressionGalleryReport::LateUpdate()
{
    using platform::RunSummary;
    if (SimpleBank* bank = SimpleBank::Instance())
        RunSummary::Set("money", bank->Money());
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
    {
        platform::Json levels = platform::Json::object();
        // The check comes first because GetLevel logs an error for an unregistered name, and here
        // that would be repeated every frame. Such names are simply missing from the summary.
        for (const std::string& name : m_upgrades)
            if (upgrades->IsRegistered(name))
                levels[name] = upgrades->GetLevel(name);
        RunSummary::Set("upgradeLevels", levels);
    }
    // Levels count from 0 inside and are reported from 1, matching the log line and the gallery's
    // reward label.
    if (ExperienceManager* experience = ExperienceManager::Instance())
        RunSummary::Set("xpLevel", experience->Level() + 1);
    if (ScoreManager* scores = ScoreManager::Instance())
        RunSummary::Set("bestScore", scores->BestScore());
    if (CosmeticManager* cosmetics = CosmeticManager::Instance())
        RunSummary::Set("equipped", cosmetics->GetClientIDOfCurrentCosmetic());
    platform::Json labels = platform::Json::object();
    // Keyed by node name, so of two labels whose nodes share a name only the later one is
    // reported. Labels that no longer exist are left out.
    for (const auto& label : m_labels)
        if (const platform::Text* text = label.Get())
            labels[text->GetNode().name] = text->GetText();
    RunSummary::Set("labels", labels);
}

void ProgressionGalleryReport::HandleMoney(std::int64_t money)
{
    platform::Log::Info("Kit gallery: money " + std::to_string(money));
}

void ProgressionGalleryReport::HandleUpgrade(const std::string& name)
{
    // The signal is raised after the level is gained, so this reads the new level.
    if (UpgradeManager* upgrades = UpgradeManager::Instance())
        platform::Log::Info("Kit gallery: upgrade " + name + " to level " + std::to_string(upgrades->GetLevel(name)));
}

void ProgressionGalleryReport::HandleLevelUp(std::int32_t level, std::int32_t reward)
{
    platform::Log::Info("Kit gallery: experience level " + std::to_string(level + 1) + ", reward " +
                        std::to_string(reward));
}

void ProgressionGalleryReport::HandleEquipped(const std::string& clientID)
{
    platform::Log::Info("Kit gallery: wearing " + clientID);
}

void ProgressionGalleryReport::HandleUnlocked(const std::string& clientID)
{
    platform::Log::Info("Kit gallery: unlocked " + clientID);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ProgressionGalleryReport, FIELD(m_upgrades), FIELD(m_labels))
