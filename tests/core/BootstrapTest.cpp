/*
 * Brings the start-up component to life in a temporary preference directory and checks the order
 * of its work: load the store, wake the managed nodes, relay pause and quit, flush to disk. The
 * fixture supplies a clock that is moved by hand and a log that test components and event
 * callbacks write to. What was saved is judged by reading the preference file afresh, not by
 * asking the running store.
 */
#include "core/Bootstrap.h"

#include "core/CoreEvents.h"
#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/BucketCodec.h"
#include "core/save/BucketUseStats.h"
#include "core/save/SaveDataManager.h"
#include "core/stats/UseStatsManager.h"
#include "core/utils/TimeUtils.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VXCore::Bootstrap;
using VXCore::Tovaro;
using VXCore::SaveData::BucketUseStats;
using S = BucketGameplaySubmodule;

namespace
{
// A power of two, so the frame time is exact in binary floating point.
constexpr float FRAME = 1.0f / 64.0f;

// Components are created by type and get no constructor arguments, so they reach the running
// test's log through this pointer. It is set between SetUp and TearDown.
std::vector<std::string>* s_log = nullptr;

// A game manager stand-in: notes when it wakes and what it finds in the store.
class RecordsStartUp final : public platform::Component
{
  protected:
    void Awake() override
    {
        // The default of -1 would show up in the log if the node woke before the store was loaded.
        s_log->push_back(GetNode().name + " level " + std::to_string(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1)));
    }
};

// Writes in its own pause and quit steps, as the upgrade manager stamps the time it went away.
class WritesWhenPaused final : public platform::Component
{
  protected:
    void OnApplicationPause(bool paused) override
    {
        if (paused)
        {
            // One value goes through the save buckets and the other straight into the preferences,
            // so the test covers both routes to disk.
            Tovaro::SetInt(S::PROGRESS_MANAGER_STAGE, 5);
            platform::PreferenceStore::Instance().SetInt("current_xp", 40);
        }
    }
    void OnApplicationQuit() override
    {
        Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 6);
    }
};

// The on-disk value of a key in a bucket, read from a fresh copy of the preference file.
nlohmann::json OnDisk(const std::filesystem::path& dir, const char* bucket, const char* key)
{
    // A second store on the same directory sees what was written to the file and nothing that is
    // still in memory.
    platform::PreferenceStore reread(dir);
    VXCore::SaveData::ValueTable table;
    std::string error;
    VXCore::SaveData::BucketCodec::Decode(reread.GetString(bucket), table, error);
    const auto found = table.find(key);
    // A missing key gives a null value, which callers can tell apart from a stored one.
    return found == table.end() ? nlohmann::json() : found->second;
}

class BootstrapTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_log = &m_log;
        s_now = 1'000'000;
        // The lambda captures nothing and reads the static s_now, so a test moves time by changing
        // that variable. Both the clock and the preferences must be in place before StartUp, which
        // makes use of them.
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource([] { return s_now; });
        platform::PreferenceStore::Instance().Open(m_dir.Path());
    }

    void TearDown() override
    {
        // The clock source and the preference store are global, so they are reset here to keep one
        // test from leaking into the next.
        VXCore::Utils::TimeUtils::SetEpochTimeMillsSource(nullptr);
        platform::PreferenceStore::Instance().DeleteAll();
        s_log = nullptr;
    }

    // Builds a start-up node as the main scene holds it, with `order` as the execution order, and brings it to life.
    Bootstrap& StartUp(const std::vector<platform::Node*>& order)
    {
        platform::Node* node = platform::Node::Create("Bootstrap");
        // While the node is inactive its components do not wake. That leaves time to add the save
        // data interface and fill the execution order, both of which the start-up needs when it
        // wakes on activation.
        node->SetActive(false);
        auto& bootstrap = node->AddComponent<Bootstrap>();
        node->AddComponent<ProjectSaveDataInterface>();
        for (platform::Node* managed : order)
        {
            bootstrap.m_sceneExecutionOrder.emplace_back(managed);
        }
        node->SetActive(true);
        return bootstrap;
    }

    platform::Node* Manager(const std::string& name)
    {
        platform::Node* node = platform::Node::Create(name);
        // The node stays inactive, so RecordsStartUp wakes when the start-up activates it and not
        // on creation.
        node->SetActive(false);
        node->AddComponent<RecordsStartUp>();
        return node;
    }

    static inline std::int64_t s_now = 0;
    ScopedTempDirectory m_dir;
    std::vector<std::string> m_log;
    // Declared last and therefore destroyed first, while the log and the directory still exist.
    platform::Engine m_engine;
};
} // namespace

TEST_F(BootstrapTest, MainSceneStartsTheFramework)
{
    platform::SceneManager::LoadScene("MainScene");
    m_engine.Tick(FRAME);

    Bootstrap* bootstrap = Bootstrap::Instance();
    ASSERT_NE(bootstrap, nullptr);
    EXPECT_EQ(bootstrap->GetNode().GetScene()->Name(), "DontDestroyOnLoad");
    ASSERT_NE(bootstrap->GetSaveDataManager(), nullptr);
    EXPECT_EQ(bootstrap->GetSaveDataManager()->GetBuckets().size(), 6u);
    EXPECT_EQ(VXCore::Vovirare::Instance().Core().GetSaveDataManager(), bootstrap->GetSaveDataManager());
    // The directory starts empty, so this is the first boot ever counted.
    EXPECT_EQ(Tovaro::GetInt(BucketUseStats::BOOT_COUNT), 1);
}

TEST_F(BootstrapTest, StoreIsLoadedBeforeTheExecutionOrderNodesWakeInTheirOrder)
{
    {
        platform::PreferenceStore& preferences = platform::PreferenceStore::Instance();
        preferences.SetString(S::BUCKET_KEY, VXCore::SaveData::BucketCodec::Encode({{S::PROGRESS_MANAGER_LEVEL, 4}}));
    }
    // Created in the reverse of the execution order, so the expected log cannot come from the
    // order of creation.
    platform::Node* second = Manager("Second");
    platform::Node* first = Manager("First");
    StartUp({first, second});

    EXPECT_EQ(m_log, (std::vector<std::string>{"First level 4", "Second level 4"}));
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(BootstrapTest, SecondStartUpComponentIsRemovedAndDoesNotStartAgain)
{
    Bootstrap& first = StartUp({});
    StartUp({});
    // The surplus component is looked for after a full frame, which gives its removal time to take
    // effect.
    m_engine.Tick(FRAME);

    EXPECT_EQ(Bootstrap::Instance(), &first);
    EXPECT_EQ(Tovaro::GetInt(BucketUseStats::BOOT_COUNT), 1);
    EXPECT_EQ(m_engine.FindObjectsOfType<Bootstrap>().size(), 1u);
}

TEST_F(BootstrapTest, PauseAndQuitAreRelayedInOrderAndFlushTheStore)
{
    Bootstrap& bootstrap = StartUp({});
    const std::filesystem::path dir = m_dir.Path();
    auto recordPause = [&](const char* priority) {
        // The disk is read while the event is being delivered, so the log shows whether the flush
        // came before or after this priority.
        return platform::Callback<bool>::Lambda([this, priority, dir](bool paused) {
            const bool stamped =
                !OnDisk(dir, BucketUseStats::BUCKET_KEY, BucketUseStats::SESSION_FINISHED_TIME_STAMP).is_null();
            m_log.push_back(std::string(priority) + (paused ? " pause" : " resume") + (stamped ? " (on disk)" : ""));
        });
    };
    auto recordQuit = [&](const char* priority) {
        return platform::Callback<>::Lambda([this, priority, dir] {
            // The stage is set to 9 just before quitting, so finding it on disk means the quit
            // itself wrote it.
            const bool written = OnDisk(dir, S::BUCKET_KEY, S::PROGRESS_MANAGER_STAGE) == 9;
            m_log.push_back(std::string(priority) + " quit" + (written ? " (on disk)" : ""));
        });
    };
    // Kept in variables because the same callbacks are needed again to unsubscribe. They hold a
    // pointer to this test, and the events outlive it.
    const auto pauseHigh = recordPause("high");
    const auto pauseLow = recordPause("low");
    const auto quitHigh = recordQuit("high");
    const auto quitLow = recordQuit("low");
    VXCore::CoreEvents::ApplicationPauseHighPriority().Subscribe(pauseHigh);
    VXCore::CoreEvents::ApplicationPauseLowPriority().Subscribe(pauseLow);
    VXCore::CoreEvents::ApplicationQuitHighPriority().Subscribe(quitHigh);
    VXCore::CoreEvents::ApplicationQuitLowPriority().Subscribe(quitLow);

    // The session lasts 30 s and is followed by 10 s in the background. Only the first part counts
    // as session time, hence 30000 ms, and the short absence does not add a second session.
    s_now += 30'000;
    m_engine.SendApplicationPause(true);
    s_now += 10'000;
    m_engine.SendApplicationPause(false);
    Tovaro::SetInt(S::PROGRESS_MANAGER_STAGE, 9);
    m_engine.SendApplicationQuit();

    VXCore::CoreEvents::ApplicationPauseHighPriority().Unsubscribe(pauseHigh);
    VXCore::CoreEvents::ApplicationPauseLowPriority().Unsubscribe(pauseLow);
    VXCore::CoreEvents::ApplicationQuitHighPriority().Unsubscribe(quitHigh);
    VXCore::CoreEvents::ApplicationQuitLowPriority().Unsubscribe(quitLow);

    // The high priority pause runs before the flush and the low one after it. On resume both find
    // the time stamp, as it is still in the file from the pause.
    EXPECT_EQ(m_log, (std::vector<std::string>{"high pause", "low pause (on disk)", "high resume (on disk)",
                                               "low resume (on disk)", "high quit", "low quit (on disk)"}));
    EXPECT_EQ(OnDisk(dir, BucketUseStats::BUCKET_KEY, BucketUseStats::ACCUMULATIVE_SESSION_TIME), "30000");
    EXPECT_EQ(OnDisk(dir, BucketUseStats::BUCKET_KEY, BucketUseStats::SESSION_COUNT), 1);
    EXPECT_EQ(bootstrap.GetUseStatsManager()->GetNumberOfSessions(), 1);
}

// The start-up hears the pause before components created after it; what they write then must still reach disk, in
// case the app is killed in the background.
TEST_F(BootstrapTest, WhatLaterComponentsWriteInTheirPauseAndQuitStepsIsFlushed)
{
    StartUp({});
    // Created after the start-up, so its pause step comes later than the start-up's own.
    platform::Node::Create("Later")->AddComponent<WritesWhenPaused>();
    m_engine.Tick(FRAME);

    m_engine.SendApplicationPause(true);
    // No tick lies between the pause and this read: the values must be on disk by the time the
    // pause call returns.
    EXPECT_EQ(OnDisk(m_dir.Path(), S::BUCKET_KEY, S::PROGRESS_MANAGER_STAGE), 5);
    EXPECT_EQ(platform::PreferenceStore(m_dir.Path()).GetInt("current_xp"), 40);

    m_engine.SendApplicationPause(false);
    m_engine.SendApplicationQuit();
    EXPECT_EQ(OnDisk(m_dir.Path(), S::BUCKET_KEY, S::PROGRESS_MANAGER_LEVEL), 6);
}

TEST_F(BootstrapTest, DestroyedStartUpDetachesTheCoreAccess)
{
    Bootstrap& bootstrap = StartUp({});
    platform::DestroyImmediate(&bootstrap.GetNode());
    EXPECT_EQ(Bootstrap::Instance(), nullptr);
    EXPECT_EQ(VXCore::Vovirare::Instance().Core().GetSaveDataManager(), nullptr);
    // With the store detached the read falls back to the given default, although a boot was
    // counted before.
    EXPECT_EQ(Tovaro::GetInt(BucketUseStats::BOOT_COUNT, -1), -1);
}
