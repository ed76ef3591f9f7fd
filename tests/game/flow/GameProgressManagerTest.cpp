/*
 * Drives GameProgressManager through its static readers and its instance calls, and checks both
 * the values it reports and the integers it leaves in the Tovaro store. The fixture installs a
 * save manager, clears the manager's static state and listens for completed levels, so a test can
 * compare what was reported, what was stored and what listeners heard. Tests that plant counters
 * write them to the store before the first read, because that read is what loads them.
 */
#include "game/flow/GameProgressManager.h"

#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "game/flow/LevelNumberLabel.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using S = BucketGameplaySubmodule;
using VXCore::Tovaro;

namespace
{
class GameProgress : public ::testing::Test
{
  protected:
    // The save manager gets its project and is installed before the progress code runs, since the
    // counters live in the store behind it. The static state outlives a test, so without the reset
    // the counters loaded by one test would show up in the next.
    void SetUp() override
    {
        m_manager.Initialise(&m_project);
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(&m_manager);
        GameProgressManager::ResetStaticState();
        GameProgressManager::SubscribeLevelCompleted(platform::Bind(this, &GameProgress::LevelCompleted));
    }

    // The event is static while the bound object is this fixture, so a listener left subscribed
    // would be called on a destroyed object. Binding the same object and method again is enough to
    // name the subscription.
    void TearDown() override
    {
        GameProgressManager::UnsubscribeLevelCompleted(platform::Bind(this, &GameProgress::LevelCompleted));
        VXCore::Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    }

    // Reads the store rather than the manager, with -1 as the default so that a counter not yet
    // written can't pass for a stored 0.
    void LevelCompleted()
    {
        // The counters are already stored when listeners hear of it.
        m_heard.push_back(
            {Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), Tovaro::GetInt(S::PROGRESS_MANAGER_STAGE, -1)});
    }

    platform::PreferenceStore m_preferences;
    ProjectSaveDataInterface m_project;
    // Built from m_preferences, which must therefore stay declared above it: members are
    // constructed in declaration order and destroyed in reverse.
    VXCore::SaveData::SaveDataManager m_manager{m_preferences};
    platform::Engine m_engine;
    // Level first, stage second, one pair for each completed level heard.
    std::vector<std::pair<int, int>> m_heard;
};
} // namespace

TEST_F(GameProgress, EmptyStoreStartsAtLevelAndStageZero)
{
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
}

// The stage is asked for first on purpose: loading must not depend on the level being read before
// it.
TEST_F(GameProgress, FirstReadLoadsTheStoredCounters)
{
    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 7);
    Tovaro::SetInt(S::PROGRESS_MANAGER_STAGE, 2);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 2);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 7);
}

// With level size 3 the stage goes 1, 2 and then reaches 3, which returns true, puts the stage
// back to 0 and raises the level to 1; a fourth call gives stage 1. A size of 0 or below never
// completes a level, so two calls with size 0 leave stage 2 and level 0.
TEST_F(GameProgress, CompleteStageAdvancesTheLevelAfterLevelSizeStages)
{
    struct Case
    {
        int levelSize;
        // Expected return value of each call; its length also sets how many calls are made.
        std::vector<bool> results;
        int stage;
        int level;
    };
    const Case cases[] = {
        {1, {true}, 0, 1},
        {3, {false, false, true}, 0, 1},
        {3, {false, false, true, false}, 1, 1},
        {0, {false, false}, 2, 0},
        {-2, {false}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("level size " + std::to_string(c.levelSize));
        // The manager carries its counters from case to case, so both go back to 0 before the next
        // one.
        GameProgressManager::Instance()->OverrideLevel(0);
        GameProgressManager::Instance()->OverrideStage(0);
        m_heard.clear();

        std::vector<bool> results;
        for (std::size_t i = 0; i < c.results.size(); ++i)
        {
            results.push_back(GameProgressManager::Instance()->CompleteStage(c.levelSize, 100));
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage);
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level);
        EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_STAGE), c.stage);
        EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL), c.level);
        // Every case starts from level 0, so the final level equals the number of completions
        // listeners should have heard.
        EXPECT_EQ(m_heard.size(), static_cast<std::size_t>(c.level));
    }
    EXPECT_EQ(m_heard.front(), (std::pair<int, int>{1, 0}));
}

// One CompleteStage with size 5 gives stage 1 and no level. Overriding the level keeps that 1,
// overriding the stage keeps level 12, and failing or starting a stage changes neither stored
// counter.
TEST_F(GameProgress, OverridesStoreOneCounterAndRaiseNothing)
{
    GameProgressManager& progress = *GameProgressManager::Instance();
    progress.CompleteStage(5, 0);
    progress.OverrideLevel(12);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 12);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 1);
    progress.OverrideStage(4);
    progress.FailStage();
    progress.StartStage();
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL), 12);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_STAGE), 4);
    EXPECT_TRUE(m_heard.empty());
}

// Stored counters are outside input: a damaged or edited save must start the game, not crash it.
TEST_F(GameProgress, StoredCountersBelowZeroStartFromZeroAndTheTopStaysInRange)
{
    struct Case
    {
        int storedLevel;
        int storedStage;
        int level;
        int stage;
        int levelAfterWin;
    };
    // A win at this level must leave it where it is, as adding one would overflow an int.
    constexpr int TOP = std::numeric_limits<int>::max();
    for (const Case& c : {Case{-1, 0, 0, 0, 1}, Case{std::numeric_limits<int>::min(), -7, 0, 0, 1},
                          Case{TOP, 0, TOP, 0, TOP}, Case{3, TOP, 3, TOP, 4}})
    {
        SCOPED_TRACE(std::to_string(c.storedLevel) + "/" + std::to_string(c.storedStage));
        // Makes the next read load again; otherwise later cases would still see the counters of
        // the first.
        GameProgressManager::ResetStaticState();
        Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, c.storedLevel);
        Tovaro::SetInt(S::PROGRESS_MANAGER_STAGE, c.storedStage);
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.level);
        EXPECT_EQ(GameProgressManager::CurrentStage(), c.stage);
        // From stage 0 a level size of 1 completes on a single call, whatever stage was stored:
        // the case 3/TOP then goes to level 4.
        GameProgressManager::Instance()->OverrideStage(0);
        EXPECT_TRUE(GameProgressManager::Instance()->CompleteStage(1, 0));
        EXPECT_EQ(GameProgressManager::CurrentLevel(), c.levelAfterWin);
        EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), c.levelAfterWin);
    }
}

// The label shows the counter plus one, and 2147483647 + 1 = 2147483648 doesn't fit an int, so the
// sum has to be made in a wider type.
TEST_F(GameProgress, LevelLabelShowsTheLastLevelACounterHolds)
{
    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, std::numeric_limits<int>::max());
    platform::Node* node = platform::Node::Create("Label");
    auto& text = node->AddComponent<platform::Text>();
    node->AddComponent<LevelNumberLabel>().m_text = &text;
    m_engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(text.m_text, "Level 2147483648");
}
