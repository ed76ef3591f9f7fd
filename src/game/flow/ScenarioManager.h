#pragma once

#include "ScenarioDifficulty.h"

#include "core/SceneSingleton.h"
#include "platform/scene/Delegate.h"
#include "platform/scene/Engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VXGameplay
{
class Chunk;

// Builds a level ("scenario") from chunk scenes loaded next to the main scene, lays them end to end and
// unloads them again.
class ScenarioManager final : public VXCore::SceneSingleton<ScenarioManager>
{
  public:
    enum class Loader : int
    {
        OVERRIDE_DIFFICULTY = 0,
        LOAD_SIMPLE = 1,
        SCALE_DIFFICULTY = 2
    };
    using Callback = platform::Callback<>;

    Loader m_loader = Loader::OVERRIDE_DIFFICULTY;
    std::shared_ptr<ScenarioDifficulty> m_difficultyOverride;
    bool m_assureEveryChunk = false;
    int m_loopedLevelbuffer = 0;

    void GenerateScenario(int scenarioIndex, Callback scenarioLoaded, bool resetPosition);
    void GenerateSceneByName(int scenarioIndex, const std::string& sceneName, Callback scenarioLoaded,
                             bool resetPosition, bool keepSamePos);
    void CleanScenario(int index, Callback callback);
    void CleanAll(Callback callback);
    void Configure(Loader loader, std::shared_ptr<ScenarioDifficulty> difficulty, bool assureEveryChunk);
    void RegisterChunk(Chunk* newChunk);

    // The stored instance's positions; never creates an instance.
    static platform::Vector3 NextChunkPosition();
    static platform::Vector3 CurrentChunkPosition();
    static bool HasInstance()
    {
        return static_cast<bool>(s_instance);
    }

    const std::shared_ptr<ScenarioDifficulty>& GetScenarioDifficulty() const
    {
        return m_difficultyOverride;
    }
    int LoppedLevelBuffer() const;
    int GetLoopedLevel(int levelIndex) const;
    int GetLevelSize(int scenarioIndex) const;
    int GetScenarioSize(int index) const;
    std::vector<Chunk*> GetChunksForLevel(int levelIndex) const;
    // Share of the way from the scenario's start height to its end; 0 when there is no span to measure.
    float CalculateProgress(float position) const;
    // Why scenes of the scenario last reported as loaded failed to load (the loader's errors, which name the files);
    // empty when all loaded.
    const std::string& LastLoadError() const
    {
        return m_lastLoadError;
    }

    // Bookkeeping, read by tests and tools.
    const std::map<int, std::vector<std::string>>& LoadedChunkNames() const
    {
        return m_loadedChunkNames;
    }
    const std::map<int, int>& LevelSizes() const
    {
        return m_levelSizes;
    }
    const std::vector<int>& DifficultyArray() const
    {
        return m_difficultyArray;
    }
    const platform::Vector3& LastPosition() const
    {
        return m_lastPosition;
    }
    const platform::Vector3& FirstPosition() const
    {
        return m_firsPosition;
    }

  private:
    void LoadChunk(const std::string& sceneName, int scenarioIndex);
    void CountChunk(int scenarioIndex)
    {
        m_levelSizes[scenarioIndex] += 1;
    }
    int GetTotalDifficulty(int scenarioIndex) const;
    std::string AllLevelsGuarantee() const
    {
        return {};
    }
    void GenerateDifficultyArray(int scenarioIndex);
    void UnloadScenario(int index);
    int NameKeyFor(int index) const;
    platform::Routine CallAfterOneFrame(Callback callback,
                                        std::vector<std::shared_ptr<platform::SceneOperation>> loads);
    void ForgetFailedLoads(const std::vector<std::shared_ptr<platform::SceneOperation>>& loads);
    platform::Routine CleanRoutine(int index, Callback callback);

    platform::Vector3 m_lastPosition{0, 0, 0};
    platform::Vector3 m_firsPosition{0, 0, 0};
    std::map<int, std::vector<std::string>> m_loadedChunkNames;
    std::map<int, std::vector<platform::Weak<Chunk>>> m_loadedChunkRoots;
    std::map<int, int> m_levelSizes;
    std::vector<int> m_difficultyArray;
    int m_loadingScenario = 0;
    // Scene loads requested since the last scenario was handed to its routine.
    std::vector<std::shared_ptr<platform::SceneOperation>> m_requestedLoads;
    std::string m_lastLoadError;
};

PLATFORM_ENUM(ScenarioManager::Loader, {{"OVERRIDE_DIFFICULTY", ScenarioManager::Loader::OVERRIDE_DIFFICULTY},
                                        {"LOAD_SIMPLE", ScenarioManager::Loader::LOAD_SIMPLE},
                                        {"SCALE_DIFFICULTY", ScenarioManager::Loader::SCALE_DIFFICULTY}})
} // namespace VXGameplay
