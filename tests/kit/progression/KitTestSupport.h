#pragma once

#include "core/Vovirare.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "core/utils/TimeUtils.h"
#include "kit/progression/CosmeticManager.h"
#include "kit/progression/ExperienceManager.h"
#include "kit/progression/ProgressRewardManager.h"
#include "kit/progression/ResourcesManager.h"
#include "kit/progression/ScoreManager.h"
#include "kit/progression/SimpleBank.h"
#include "kit/progression/SimplePaletteManager.h"
#include "kit/progression/UnlockManager.h"
#include "kit/progression/UpgradeManager.h"
#include "platform/app/Culture.h"
#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kit_test
{
// Exactly representable and longer than the widgets' 0.03 s tick delay, so every frame runs one tick.
constexpr float FRAME = 1.0f / 32.0f;

// A running engine over a save store and preference store in a temporary data directory, with every kit
// singleton and static event forgotten between tests, the culture pinned to en-US and the log captured.
class KitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousCulture = platform::Culture::CurrentName();
        platform::Culture::SetCurrent("en-US");
        platform::Time::Reset();
        ForgetKitState();
        m_log = std::make_shared<platform::CaptureLogSink>();
        platform::Log::AddSink(m_log);
        SetClock(1'700'000'000);
        OpenStore();
        m_engine = std::make_unique<platform::Engine>();
    }

    void TearDown() override
    {
        m_engine.reset();
        ForgetKitState();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        m_manager.reset();
        platform::PreferenceStore::Instance().DeleteAll();
        platform::PreferenceStore::Instance().Open({});
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource({});
        platform::Log::RemoveSink(m_log);
        platform::Culture::SetCurrent(m_previousCulture);
    }

    // Flushes, drops everything in memory and starts the store and engine again from disk, as a new launch.
    void Relaunch()
    {
        VXCore::Vovirare::Instance().Core().SaveBucketData();
        m_engine.reset();
        ForgetKitState();
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
        m_manager.reset();
        OpenStore();
        m_engine = std::make_unique<platform::Engine>();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_engine->Tick(FRAME);
    }

    static void SetClock(std::int64_t epochSeconds)
    {
        s_epochSeconds = epochSeconds;
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] { return s_epochSeconds * 1000; });
    }
    static void AdvanceClock(std::int64_t seconds) { s_epochSeconds += seconds; }

    static platform::Text& MakeLabel(const std::string& name, platform::Node* parent = nullptr)
    {
        return platform::Node::Create(name, parent)->AddComponent<platform::Text>();
    }

    template <class T>
    static T& MakeOnNode(const std::string& name)
    {
        return platform::Node::Create(name)->AddComponent<T>();
    }

    bool Logged(const std::string& line) const { return m_log->Count(line) > 0; }

    ScopedTempDirectory m_dir;
    std::shared_ptr<platform::CaptureLogSink> m_log;
    std::unique_ptr<VXCore::SaveData::SaveDataManager> m_manager;
    std::unique_ptr<platform::Engine> m_engine;

private:
    void OpenStore()
    {
        platform::PreferenceStore::Instance().Open(m_dir.Path());
        m_manager = std::make_unique<VXCore::SaveData::SaveDataManager>(platform::PreferenceStore::Instance());
        m_manager->Initialise(&m_project);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(m_manager.get());
    }

    static void ForgetKitState()
    {
        using namespace VXGameplay;
        SimpleBank::ResetStaticState();
        ResourcesManager::ResetStaticState();
        ExperienceManager::ResetStaticState();
        UpgradeManager::ResetStaticState();
        CosmeticManager::ResetStaticState();
        ProgressRewardManager::ResetStaticState();
        ScoreManager::ResetStaticState();
        SimplePaletteManager::ResetStaticState();
        SimpleBank::MoneyValueChanged.Clear();
        ResourcesManager::ResourceValueChanged.Clear();
        ExperienceManager::XPChanged.Clear();
        ExperienceManager::LevelUp.Clear();
        UpgradeManager::UpgradeUpgraded.Clear();
        UnlockManager::CosmeticUnlocked.Clear();
        UnlockManager::CosmeticEquipped.Clear();
        UnlockManager::CosmeticSkipped.Clear();
        ScoreManager::ScoreChanged.Clear();
        ScoreManager::PlacementChanged.Clear();
    }

    static inline std::int64_t s_epochSeconds = 0;
    std::string m_previousCulture;
    ProjectSaveDataInterface m_project;
};
}  // namespace kit_test
