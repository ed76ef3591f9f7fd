/*
 * Drives the scenario manager through its loading modes against a small set of test assets and
 * checks which scenes it picks, where they land and how they are cleaned away. Generating records
 * the chosen names at once, while the scenes themselves appear only when a frame runs, so the
 * tests tick the engine between the call and the look at the scenes. The manager, the chunk tables
 * and the asset root are shared by the whole process, which is why the fixture resets them around
 * each test.
 */
#include "game/flow/ScenarioManager.h"

#include "game/flow/Chunk.h"
#include "game/flow/Chunks.h"
#include "platform/app/Log.h"
#include "platform/data/Resources.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

using namespace platform;
using VXGameplay::Chunk;
using VXGameplay::Chunks;
using VXGameplay::ScenarioDifficulty;
using VXGameplay::ScenarioManager;
using Loader = ScenarioManager::Loader;

namespace
{
class ScenarioFixture : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Drops whatever an earlier test left in the manager's statics before the chunk tables are
        // filled for this one.
        ScenarioManager::ResetStaticState();
        Chunks::RestoreShipped();
        // The flow test assets hold three levels.
        Chunks::SimpleLevels = {"Final01", "Final02", "Final03"};
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against the
        // wrong assets.
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/flow/assets"));
    }
    void TearDown() override
    {
        // Tests overwrite the chunk tables and the asset root, so both go back to the shipped
        // ones. This runs before m_engine is destroyed, as GoogleTest calls TearDown ahead of the
        // fixture's destructor.
        Chunks::RestoreShipped();
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
        ScenarioManager::ResetStaticState();
    }

    // Switches the one shared manager to a mode. A second call in the same test changes the mode
    // of that same instance and leaves what it has already recorded alone.
    ScenarioManager& Manager(Loader loader, int buffer = 0)
    {
        ScenarioManager* m = ScenarioManager::Instance();
        m->m_loader = loader;
        m->m_loopedLevelbuffer = buffer;
        return *m;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_engine.Tick(1.0f / 60.0f);
    }

    std::vector<std::string> LoadedSceneNames() const
    {
        std::vector<std::string> names;
        // The engine's own two scenes are left out, so an empty result means that no level or
        // chunk scene is loaded.
        for (Scene* s : m_engine.LoadedScenes())
            if (s->Name() != "DontDestroyOnLoad" && s->Name() != "Untitled")
                names.push_back(s->Name());
        return names;
    }

    Engine m_engine;
};
} // namespace

TEST_F(ScenarioFixture, SimpleModeLoadsOneScenePerLevelAndLoopsPerBuffer)
{
    struct Case
    {
        int buffer;
        int level;
        const char* scene;
        int recordedUnder;
    };
    // Past the last level, a buffer of 2 cycles through the last two names: level 3 gives Final02,
    // 4 gives Final03, 5 gives Final02 again. A buffer of 5 is larger than the list and cycles
    // through all three, so level 6 gives Final01. With 0 or -1 the last level stays, but -1 also
    // records it under the last index, 2, instead of the requested level.
    const Case cases[] = {
        {2, 0, "Final01", 0}, {2, 1, "Final02", 1}, {2, 2, "Final03", 2},  {2, 3, "Final02", 3},  {2, 4, "Final03", 4},
        {2, 5, "Final02", 5}, {2, 6, "Final03", 6}, {-1, 3, "Final03", 2}, {-1, 9, "Final03", 2}, {5, 3, "Final01", 3},
        {5, 4, "Final02", 4}, {5, 5, "Final03", 5}, {5, 6, "Final01", 6},  {0, 4, "Final03", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "buffer " << c.buffer << " level " << c.level);
        ScenarioManager& m = Manager(Loader::LOAD_SIMPLE, c.buffer);
        m.GenerateScenario(c.level, {}, true);
        const auto& names = m.LoadedChunkNames();
        // Fatal, because the at() below would throw on a missing key.
        ASSERT_EQ(names.count(c.recordedUnder), 1u);
        EXPECT_EQ(names.at(c.recordedUnder), std::vector<std::string>{c.scene});
        EXPECT_EQ(m.GetScenarioSize(c.level), 0);
        Frames(1);
        EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{c.scene});
        // Cleaning takes the requested level, not the recorded one: with buffer -1, cleaning level
        // 9 has to remove the entry kept under 2.
        m.CleanScenario(c.level, {});
        Frames(2);
        EXPECT_TRUE(m.LoadedChunkNames().empty());
        EXPECT_TRUE(LoadedSceneNames().empty());
    }
}

TEST_F(ScenarioFixture, ScalingModeSizesAndDifficultyRangesGrowWithTheLevel)
{
    struct Case
    {
        int level;
        int size;
        int minDifficulty;
        int maxDifficulty;
    };
    for (const Case& c : {Case{0, 3, 0, 0}, Case{5, 4, 0, 1}, Case{12, 4, 0, 2}})
    {
        SCOPED_TRACE(c.level);
        ScenarioManager& m = Manager(Loader::SCALE_DIFFICULTY);
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            // A new seed per attempt spreads the random draws; attempt 2 at level 5 seeds with 2 *
            // 7919 + 5 = 15843. The size must come out the same for all twenty.
            Random::InitState(static_cast<uint32_t>(attempt * 7919 + c.level));
            m.GenerateScenario(c.level, {}, true);
            ASSERT_EQ(static_cast<int>(m.DifficultyArray().size()), c.size);
            for (int d : m.DifficultyArray())
            {
                EXPECT_GE(d, c.minDifficulty);
                EXPECT_LE(d, c.maxDifficulty);
            }
            EXPECT_EQ(m.GetScenarioSize(c.level), c.size);
            // Nothing is cleaned between attempts, so the names pile up under one level: at level
            // 0 there are 3 after the first attempt and 60 after the twentieth.
            EXPECT_EQ(m.LoadedChunkNames().at(c.level).size(), static_cast<size_t>(c.size) * (attempt + 1));
        }
        m.CleanAll({});
        Frames(2);
    }
}

TEST_F(ScenarioFixture, GuaranteeSlotCountsAChunkButLoadsNothing)
{
    ScenarioManager& m = Manager(Loader::SCALE_DIFFICULTY);
    m.m_assureEveryChunk = true;
    m.GenerateScenario(0, {}, true);
    // Level 0 normally has 3 chunks. The extra slot raises the count to 4, while the list of
    // loaded names stays at 3.
    EXPECT_EQ(m.GetScenarioSize(0), 4);
    EXPECT_EQ(m.LoadedChunkNames().at(0).size(), 3u);
}

TEST_F(ScenarioFixture, DrawsAfterSeedingRepeatForTheSameLevel)
{
    // Three names for the lowest difficulty give the draws something to differ in; with a single
    // name the comparison below would hold for any seed.
    Chunks::ChunksByDifficulty[0] = {"Template", "Alt", "Final01"};
    auto difficulty = std::make_shared<ScenarioDifficulty>();
    difficulty->Levels.push_back(
        {{ScenarioDifficulty::Difficulty::DIFFICULTY_EASY, ScenarioDifficulty::Difficulty::DIFFICULTY_EASY,
          ScenarioDifficulty::Difficulty::DIFFICULTY_EASY}});
    ScenarioManager& m = Manager(Loader::OVERRIDE_DIFFICULTY);
    m.Configure(Loader::OVERRIDE_DIFFICULTY, difficulty, false);
    m.GenerateScenario(4, {}, true);
    auto first = m.LoadedChunkNames().at(4);
    m.CleanAll({});
    // Disturbs the shared random generator. The same names can only come back because the manager
    // seeds it again itself for level 4.
    Random::InitState(99);
    m.GenerateScenario(4, {}, true);
    EXPECT_EQ(m.LoadedChunkNames().at(4), first);
    EXPECT_EQ(m.GetScenarioSize(4), 0);

    // The scaling mode never draws the last name of a longer pool.
    m.CleanAll({});
    Manager(Loader::SCALE_DIFFICULTY);
    // Thirty levels give the last name many chances to turn up if it could be drawn at all.
    for (int level = 0; level < 30; ++level)
        m.GenerateScenario(level, {}, true);
    for (const auto& entry : m.LoadedChunkNames())
        for (const auto& name : entry.second)
            EXPECT_NE(name, "Final01");
}

TEST_F(ScenarioFixture, ChunksAreLaidEndToEndAndCleanedAgain)
{
    // The first entry stands for level 0 and takes the place of the random draw, so the order and
    // the count of chunks are known.
    Chunks::LevelOverride = {{"Template", "Alt", "Template"}};
    ScenarioManager& m = Manager(Loader::SCALE_DIFFICULTY);
    bool loaded = false;
    m.GenerateScenario(0, Callback<>::Lambda([&] { loaded = true; }), true);
    EXPECT_EQ(m.GetScenarioSize(0), 3);
    EXPECT_FALSE(loaded);
    // The scenes are created at the start of the next frame, and the callback follows in that frame.
    Frames(1);
    EXPECT_TRUE(loaded);
    auto chunks = m.GetChunksForLevel(0);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_NEAR(chunks[0]->GetNode().Position().y, 0.0f, 1e-5f);
    // Each chunk is 10.5 high and starts where the one before it ends: 0, 10.5, 21, and the next
    // free place at 31.5.
    EXPECT_NEAR(chunks[1]->GetNode().Position().y, 10.5f, 1e-5f);
    EXPECT_NEAR(chunks[2]->GetNode().Position().y, 21.0f, 1e-5f);
    EXPECT_NEAR(ScenarioManager::NextChunkPosition().y, 31.5f, 1e-5f);
    // Progress is the share of the span from the first position to the end: 15.75 / 31.5 = 0.5.
    EXPECT_NEAR(m.CalculateProgress(15.75f), 0.5f, 1e-5f);

    bool cleaned = false;
    m.CleanScenario(0, Callback<>::Lambda([&] { cleaned = true; }));
    // The record is emptied within the call, but the scenes and the callback need the next frame.
    EXPECT_TRUE(m.LoadedChunkNames().empty());
    Frames(1);
    EXPECT_TRUE(cleaned);
    EXPECT_TRUE(LoadedSceneNames().empty());
}

TEST_F(ScenarioFixture, CleaningAnIndexNeverGeneratedOnlyCallsBackAFrameLater)
{
    ScenarioManager& m = Manager(Loader::LOAD_SIMPLE, 2);
    m.GenerateScenario(0, {}, true);
    Frames(1);
    int calls = 0;
    // Level 7 has no record, so there is nothing to unload. The callback still comes, and a frame
    // late as in a real clean-up, so callers can rely on one order of events.
    m.CleanScenario(7, Callback<>::Lambda([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(m.LoadedChunkNames().count(0), 1u);
}

TEST_F(ScenarioFixture, ProgressIsZeroWithoutASpanInsteadOfNaN)
{
    ScenarioManager& m = Manager(Loader::LOAD_SIMPLE, 2);
    // Nothing has been generated yet, so there is no distance to divide by.
    EXPECT_EQ(m.CalculateProgress(3.0f), 0.0f);
    Chunks::SCENARIO_START_OFFSET = {0, 4, 0};
    m.GenerateSceneByName(1, "", {}, false, false); // first and last both at height 4 after this
    m.GenerateScenario(1, {}, false);
    // Generating level 1 has moved the last position 4 units on while the first stayed behind.
    EXPECT_EQ(m.FirstPosition().y, m.LastPosition().y - 4.0f);
    m.GenerateSceneByName(2, "", {}, false, true);
    // First and last meet again, so the span is zero and a height of 10 has no share of it; the
    // result must still be a plain 0.
    EXPECT_EQ(m.FirstPosition().y, m.LastPosition().y);
    EXPECT_EQ(m.CalculateProgress(10.0f), 0.0f);
}

TEST_F(ScenarioFixture, ChunkOpenedWithoutAManagerKeepsItsPlace)
{
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    SceneManager::LoadScene("Alt", LoadSceneMode::Additive);
    Frames(1);
    // Taken out before the checks, since a failing ASSERT would leave the test early with the sink
    // still attached.
    Log::RemoveSink(sink);
    Node* root = Node::FindByName("AltRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Position(), Vector3(5, 5, 0));
    EXPECT_TRUE(sink->Contains("found no scenario manager"));
    // Instance() creates a manager on demand; a chunk that merely looks for one must not bring it
    // into being.
    EXPECT_FALSE(ScenarioManager::HasInstance());
}

// The loader indexes the chunk pools with each difficulty; one outside the five pools is a data error, not a crash.
TEST_F(ScenarioFixture, DifficultyAssetRefusesValuesOutsideThePools)
{
    std::string error;
    auto good = std::dynamic_pointer_cast<ScenarioDifficulty>(Resources::LoadAsset("Data/Difficulty", &error));
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->Levels[0].m_chunkDifficulties.back(), ScenarioDifficulty::Difficulty::DIFFICULTY_HARD);

    // The two bad entries sit just outside the range of 0 to 4, at 5 and -1. One load reports
    // both, a line for each, so a data file can be mended in one go.
    EXPECT_EQ(Resources::LoadAsset("Data/BadDifficulty", &error), nullptr);
    const std::string where = "Resources/Data/BadDifficulty.json: component 'ScenarioDifficulty', field 'Levels[1]."
                              "m_chunkDifficulties[";
    EXPECT_EQ(error, where + "0]': the number 5 is not one of DIFFICULTY_EASY (0) to DIFFICULTY_HARD (4)\n  " + where +
                         "1]': the number -1 is not one of DIFFICULTY_EASY (0) to DIFFICULTY_HARD (4)");
}
