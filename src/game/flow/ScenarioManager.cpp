/*
 * Turns a level index into a series of chunk scenes, loads them additively and reports back a
 * frame later. Generating sets the start position, files each scene name under the index and
 * queues its load. RegisterChunk then moves the end position past each chunk it is given, and that
 * position is what NextChunkPosition hands out. Cleaning goes by the two maps, one of scene names
 * and one of registered chunks, to take a level down again. Both kinds of generation share one
 * current index, so a level's chunks must register before the next level is requested.
 */
#include "ScenarioManager.h"

#include "Chunk.h"
#include "Chunks.h"
#include "SceneHelper.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include <iterator>

namespace VXGameplay
{
using platform::Random;

void ScenarioManager::LoadChunk(const std::string& sceneName, int scenarioIndex)
{
    // An empty name stands for no chunk: it is neither recorded nor requested.
    if (sceneName.empty())
        return;
    // The name is recorded before the outcome is known; ForgetFailedLoads takes it out again if
    // the load fails.
    m_loadedChunkNames[scenarioIndex].push_back(sceneName);
    m_requestedLoads.push_back(platform::SceneManager::LoadScene(sceneName, platform::LoadSceneMode::Additive));
}

// Level indices come from the save store; a negative one would index before the level lists.
static int CheckedIndex(int scenarioIndex)
{
    if (scenarioIndex >= 0)
        return scenarioIndex;
    platform::Log::Error("ScenarioManager: level index " + std::to_string(scenarioIndex) +
                         " is below zero; building level index 0 instead");
    return 0;
}

// The order of the LoadChunk calls is the order of the level: starter, the chunks of the mode,
// final. The scenes are only requested here, so the caller must wait for the callback before using
// them.
void ScenarioManager::GenerateScenario(int scenarioIndex, Callback scenarioLoaded, bool resetPosition)
{
    scenarioIndex = CheckedIndex(scenarioIndex);
    // 1. Bookkeeping for the index.
    m_loadingScenario = scenarioIndex;
    // Counting starts again at zero, so building the same index twice does not add to the earlier
    // count.
    m_levelSizes[scenarioIndex] = 0;
    // 2. Where the scenario starts.
    if (resetPosition)
    {
        m_lastPosition = {0, 0, 0};
        m_firsPosition = {0, 0, 0};
    }
    else
        m_firsPosition = m_lastPosition;
    // Added after the start was recorded, so CurrentChunkPosition leaves this offset out while the
    // first chunk's place includes it.
    m_lastPosition += Chunks::SCENARIO_START_OFFSET;
    // 3. The starter chunk.
    LoadChunk(Chunks::StarterChunk, scenarioIndex);
    // 4. The chunks of the mode.
    const int simpleCount = static_cast<int>(Chunks::SimpleLevels.size());
    if (m_loader == Loader::LOAD_SIMPLE)
    {
        // Indices inside the list map straight to a scene. Past its end, a buffer of -1 repeats
        // the last scene and other values loop through the tail of the list, so this mode needs at
        // least one simple level.
        std::string scene;
        if (scenarioIndex < simpleCount)
            scene = Chunks::SimpleLevels[static_cast<size_t>(scenarioIndex)];
        else if (m_loopedLevelbuffer == -1)
        {
            // The index changes along with the scene, so the loads that follow are filed under the
            // last simple level, where NameKeyFor looks for them.
            scenarioIndex = simpleCount - 1;
            scene = Chunks::SimpleLevels.back();
        }
        else
            scene = Chunks::SimpleLevels[static_cast<size_t>(GetLoopedLevel(scenarioIndex))];
        LoadChunk(scene, scenarioIndex);
        LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
    }
    else if (scenarioIndex >= 0 && scenarioIndex < static_cast<int>(Chunks::LevelOverride.size()))
    {
        // A level with its own list uses it in both remaining modes, before difficulty is
        // considered. Three names A, B and C load as A, in-between, B, in-between, C, and give a
        // level size of 3 because in-between chunks are not counted.
        const auto& names = Chunks::LevelOverride[static_cast<size_t>(scenarioIndex)];
        for (size_t k = 0; k < names.size(); ++k)
        {
            if (k != 0)
                LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
            LoadChunk(names[k], scenarioIndex);
            CountChunk(scenarioIndex);
        }
    }
    else if (m_loader == Loader::SCALE_DIFFICULTY)
    {
        GenerateDifficultyArray(scenarioIndex);
        Random::InitState(static_cast<uint32_t>(scenarioIndex + Chunks::RandomSeedFudge));
        const int guarantee = m_assureEveryChunk ? Random::Range(0, static_cast<int>(m_difficultyArray.size())) : -1;
        for (int i = 0; i < static_cast<int>(m_difficultyArray.size()); ++i)
        {
            if (i == guarantee)
            {
                LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
                LoadChunk(AllLevelsGuarantee(), scenarioIndex);
                CountChunk(scenarioIndex);
            }
            // Picks the highest pool that does not exceed the difficulty. With five pools, 2
            // selects pool 2 and 7 selects pool 4; since difficulties are never below zero, pool 0
            // catches the rest.
            const int d = m_difficultyArray[static_cast<size_t>(i)];
            int pool = 0;
            for (int j = static_cast<int>(Chunks::ChunksByDifficulty.size()) - 1; j >= 0; --j)
            {
                if (d >= j)
                {
                    pool = j;
                    break;
                }
            }
            const auto& list = Chunks::ChunksByDifficulty[static_cast<size_t>(pool)];
            // The upper bound is count - 1 as shipped: the last name of a longer list is never drawn.
            const std::string& scene = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size()) - 1))];
            if (i != 0)
                LoadChunk(Chunks::InBetweenChunk, scenarioIndex);
            LoadChunk(scene, scenarioIndex);
            CountChunk(scenarioIndex);
        }
    }
    else if (m_loader == Loader::OVERRIDE_DIFFICULTY)
    {
        // Seeding from the level index makes a level draw the same chunks each time it is built,
        // as long as the asset and the pools stay the same.
        Random::InitState(static_cast<uint32_t>(scenarioIndex + Chunks::RandomSeedFudge));
        if (m_difficultyOverride && !m_difficultyOverride->Levels.empty())
        {
            const int last = static_cast<int>(m_difficultyOverride->Levels.size()) - 1;
            // Levels beyond the asset's end reuse its last entry: with ten entries, index 14 reads
            // entry 9.
            const auto& level = m_difficultyOverride->Levels[static_cast<size_t>(std::clamp(scenarioIndex, 0, last))];
            for (auto difficulty : level.m_chunkDifficulties)
            {
                const auto& list = Chunks::ChunksByDifficulty[static_cast<size_t>(difficulty)];
                // The bound here is the full count, so the last name of a pool can be drawn too. A
                // pool named by the asset must hold at least one scene.
                LoadChunk(list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))], scenarioIndex);
            }
        }
    }
    // 5. The final chunk.
    LoadChunk(Chunks::FinalChunk, scenarioIndex);
    // 6. The caller hears of it once the scenes have been created.
    StartRoutine(CallAfterOneFrame(scenarioLoaded, std::move(m_requestedLoads)));
    // Leaves nothing behind for the next scenario, whose routine must see only its own loads.
    m_requestedLoads.clear();
}

// Fills one difficulty per chunk, near the level's base value, and then shuffles them. The array's
// length decides how many chunks the scaled mode draws.
void ScenarioManager::GenerateDifficultyArray(int scenarioIndex)
{
    const int size = GetLevelSize(scenarioIndex);
    const int base = GetTotalDifficulty(scenarioIndex);
    m_difficultyArray.assign(static_cast<size_t>(size), 0);
    // The upper bound is exclusive: a base of 3 gives 1, 2 or 3. A base of 0 would reach down to
    // -2, so the result is raised to 0 to stay usable as a pool number.
    for (int& d : m_difficultyArray)
        d = std::max(Random::Range(base - 2, base + 1), 0);
    // Fisher-Yates shuffle: each pass swaps the last open slot with one at or before it, then
    // closes that slot.
    for (int m = size; m >= 2; --m)
    {
        const int r = Random::Range(0, m);
        std::swap(m_difficultyArray[static_cast<size_t>(m - 1)], m_difficultyArray[static_cast<size_t>(r)]);
    }
}

// Loads a single scene as the level, without starter, in-between or final chunks and without the
// start offset. `keepSamePos` wins over `resetPosition`.
void ScenarioManager::GenerateSceneByName(int scenarioIndex, const std::string& sceneName, Callback scenarioLoaded,
                                          bool resetPosition, bool keepSamePos)
{
    scenarioIndex = CheckedIndex(scenarioIndex);
    m_loadingScenario = scenarioIndex;
    // Goes back to where the current scenario began, so the new scene takes its place instead of
    // following it.
    if (keepSamePos)
        m_lastPosition = m_firsPosition;
    else if (resetPosition)
    {
        m_lastPosition = {0, 0, 0};
        m_firsPosition = {0, 0, 0};
    }
    else
        m_firsPosition = m_lastPosition;
    LoadChunk(sceneName, scenarioIndex);
    StartRoutine(CallAfterOneFrame(scenarioLoaded, std::move(m_requestedLoads)));
    m_requestedLoads.clear();
}

// Takes the loads by value because they are still needed after the calling method has returned.
// Failed loads are sorted out before the callback, so it can already read LastLoadError.
platform::Routine ScenarioManager::CallAfterOneFrame(Callback callback,
                                                     std::vector<std::shared_ptr<platform::SceneOperation>> loads)
{
    co_await platform::NextFrame{};
    ForgetFailedLoads(loads);
    if (callback)
        callback();
}

void ScenarioManager::ForgetFailedLoads(const std::vector<std::shared_ptr<platform::SceneOperation>>& loads)
{
    // The error text covers this batch alone; failures of an earlier scenario are dropped.
    m_lastLoadError.clear();
    for (const auto& load : loads)
    {
        if (!load->failed)
            continue;
        m_lastLoadError += (m_lastLoadError.empty() ? "" : "\n") + load->error;
        // A scene that never loaded is not unloaded with its level.
        for (auto& [index, names] : m_loadedChunkNames)
        {
            // Searches from the back because a level can hold the same name several times, as with
            // the in-between chunk. One failed load removes one entry, and the others stay to be
            // unloaded.
            auto found = std::find(names.rbegin(), names.rend(), load->sceneName);
            if (found != names.rend())
            {
                // A reverse iterator's base lies one element further on, so it is advanced first
                // to erase the element found. In a list of three with the match at position 2,
                // this erases position 2.
                names.erase(std::next(found).base());
                break;
            }
        }
    }
}

// An index of -1 cleans every level, just as CleanAll does.
void ScenarioManager::CleanScenario(int index, Callback callback)
{
    StartRoutine(CleanRoutine(index, callback));
}
void ScenarioManager::CleanAll(Callback callback)
{
    StartRoutine(CleanRoutine(-1, callback));
}

platform::Routine ScenarioManager::CleanRoutine(int index, Callback callback)
{
    // 1. Unload and forget.
    if (index == -1)
    {
        std::vector<int> indices;
        for (const auto& entry : m_loadedChunkNames)
            indices.push_back(entry.first);
        for (int i : indices)
            UnloadScenario(i);
        m_loadedChunkRoots.clear();
        m_loadedChunkNames.clear();
    }
    else
    {
        UnloadScenario(index);
        m_loadedChunkRoots.erase(index);
        m_loadedChunkNames.erase(NameKeyFor(index));
    }
    // 2. The unloads take effect at the start of the next frame.
    co_await platform::NextFrame{};
    // 3.
    if (callback)
        callback();
}

int ScenarioManager::NameKeyFor(int index) const
{
    // The simple mode that stays on its last level records those scenes under the last index.
    const int simpleCount = static_cast<int>(Chunks::SimpleLevels.size());
    // With five simple levels and a buffer of -1, index 7 gives key 4, while its registered chunks
    // stay under 7.
    if (m_loader == Loader::LOAD_SIMPLE && LoppedLevelBuffer() == -1 && index >= simpleCount)
        return simpleCount - 1;
    return index;
}

void ScenarioManager::UnloadScenario(int index)
{
    auto roots = m_loadedChunkRoots.find(index);
    if (roots == m_loadedChunkRoots.end())
        return;
    // The references are weak, so chunks that are already gone are skipped.
    for (auto& chunk : roots->second)
        if (Chunk* c = chunk.Get())
            platform::Destroy(&c->GetNode());
    auto names = m_loadedChunkNames.find(NameKeyFor(index));
    if (names == m_loadedChunkNames.end())
        return;
    for (const auto& name : names->second)
        platform::SceneManager::UnloadSceneAsync(name);
}

// Takes effect with the next generated level and leaves loaded ones alone. Clean simple levels
// before changing the mode, since NameKeyFor uses the current loader to find their names.
void ScenarioManager::Configure(Loader loader, std::shared_ptr<ScenarioDifficulty> difficulty, bool assureEveryChunk)
{
    m_loader = loader;
    m_difficultyOverride = std::move(difficulty);
    m_assureEveryChunk = assureEveryChunk;
}

void ScenarioManager::RegisterChunk(Chunk* newChunk)
{
    // The next chunk begins at this one's position plus its end point plus both fixed gaps, so the
    // chunk must be in its final place before it registers.
    m_lastPosition = newChunk->GetNode().Position() + newChunk->EndPoint() + Chunks::CHUNK_BETWEEN_OFFSET +
                     Chunks::CHUNK_START_OFFSET;
    m_loadedChunkRoots[m_loadingScenario].emplace_back(newChunk);
}

// Gives the origin while no instance is stored.
platform::Vector3 ScenarioManager::NextChunkPosition()
{
    ScenarioManager* m = s_instance.Get();
    return m ? m->m_lastPosition : platform::Vector3(0, 0, 0);
}

platform::Vector3 ScenarioManager::CurrentChunkPosition()
{
    ScenarioManager* m = s_instance.Get();
    return m ? m->m_firsPosition : platform::Vector3(0, 0, 0);
}

int ScenarioManager::LoppedLevelBuffer() const
{
    // Capped at the number of levels so that the loop cannot start before the list: five levels
    // with a buffer of 8 loop through all five.
    return std::min(static_cast<int>(Chunks::SimpleLevels.size()), m_loopedLevelbuffer);
}

int ScenarioManager::GetLoopedLevel(int levelIndex) const
{
    const int n = static_cast<int>(Chunks::SimpleLevels.size());
    const int b = LoppedLevelBuffer();
    // A buffer of 0 has nothing to loop through: stay on the last level instead of dividing by zero.
    if (b < 1)
        return n - 1;
    // Expects an index at or past the list's end. With five levels and a buffer of 3, indices 5,
    // 6, 7 and 8 give 2, 3, 4 and 2.
    return n - b + ((levelIndex - n) % b);
}

int ScenarioManager::GetLevelSize(int scenarioIndex) const
{
    const int last = static_cast<int>(Chunks::ScenarioSizes.size()) - 1;
    // Levels past the end of the table keep its last size.
    return Chunks::ScenarioSizes[static_cast<size_t>(std::clamp(scenarioIndex, 0, last))];
}

int ScenarioManager::GetTotalDifficulty(int scenarioIndex) const
{
    // Whole-number division, so the base rises by one step at a time: with a step of 5 levels,
    // index 12 gives 2.
    return scenarioIndex / Chunks::IncreaseDifficultEveryXLevels;
}

// An index that was never generated counts as 0, and asking adds no entry for it.
int ScenarioManager::GetScenarioSize(int index) const
{
    auto it = m_levelSizes.find(index);
    return it == m_levelSizes.end() ? 0 : it->second;
}

std::vector<Chunk*> ScenarioManager::GetChunksForLevel(int levelIndex) const
{
    std::vector<Chunk*> out;
    auto it = m_loadedChunkRoots.find(levelIndex);
    if (it != m_loadedChunkRoots.end())
        for (const auto& c : it->second)
            if (Chunk* chunk = c.Get())
                out.push_back(chunk);
    return out;
}

float ScenarioManager::CalculateProgress(float position) const
{
    if (m_lastPosition.y == 0.0f && m_firsPosition.y == 0.0f)
        return 0.0f;
    const float span = m_lastPosition.y - m_firsPosition.y;
    // Equal heights leave nothing to measure against; report no progress rather than a NaN or an infinity.
    if (span == 0.0f)
        return 0.0f;
    return (position - m_firsPosition.y) / span;
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ScenarioManager, FIELD(m_loader), FIELD(m_difficultyOverride), FIELD(m_assureEveryChunk),
                   FIELD(m_loopedLevelbuffer))
