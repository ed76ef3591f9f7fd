#pragma once

#include "BaseBehaviour.h"

#include "platform/scene/Object.h"

#include <memory>
#include <vector>

namespace platform
{
class Node;
}

namespace VXCore
{
namespace SaveData
{
class SaveDataManager;
}
namespace Stats
{
class UseStatsManager;
}

// The start-up component of the main scene. When created it becomes the single instance, survives scene loads,
// loads the save store and the usage statistics, installs the access objects, prepares audio and haptics and then
// activates the nodes of m_sceneExecutionOrder one after another. It relays the app's pause, resume and quit to the
// statistics and the save store.
class Bootstrap final : public BaseBehaviour
{
  public:
    // Nodes activated in this order once the framework is ready (the game's managers).
    std::vector<platform::Weak<platform::Node>> m_sceneExecutionOrder;

    static Bootstrap* Instance()
    {
        return s_instance.Get();
    }

    SaveData::SaveDataManager* GetSaveDataManager() const
    {
        return m_saveDataManager.get();
    }
    Stats::UseStatsManager* GetUseStatsManager() const
    {
        return m_useStatsManager.get();
    }

    Bootstrap();
    ~Bootstrap() override;

    // The audio library, which sits above the core, installs the audio stage of the start-up here. The stage creates
    // and initialises the audio manager and installs the audio access; what it returns keeps the manager alive
    // until this component goes.
    using AudioStage = std::shared_ptr<void> (*)(Bootstrap& bootstrap);
    static void SetAudioStage(AudioStage stage)
    {
        s_audioStage = stage;
    }
    // The haptics library, which sits above the core, installs the haptics stage of the start-up here. The stage
    // creates the "Haptics" node with the initialised haptics manager and installs the haptics access; what it returns
    // keeps them installed until this component goes.
    using HapticsStage = std::shared_ptr<void> (*)(Bootstrap& bootstrap);
    static void SetHapticsStage(HapticsStage stage)
    {
        s_hapticsStage = stage;
    }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void InitialiseStore();
    void InitialiseAudio();
    void InitialiseHaptics();
    void ActivateSceneExecutionOrder();
    void FlushStore();
    // After every component has heard the pause or the quit: what their own steps wrote reaches disk too.
    void FlushAfterPauseDelivered(bool paused);
    void FlushAfterQuitDelivered();

    static inline platform::Weak<Bootstrap> s_instance;
    static inline AudioStage s_audioStage = nullptr;
    static inline HapticsStage s_hapticsStage = nullptr;

    std::unique_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::unique_ptr<Stats::UseStatsManager> m_useStatsManager;
    std::shared_ptr<void> m_audio;
    std::shared_ptr<void> m_haptics;
};
} // namespace VXCore
