#include "Bootstrap.h"

#include "CoreEvents.h"
#include "Vovirare.h"

#include "core/save/SaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "core/stats/UseStatsManager.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"

namespace VXCore
{
Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::Awake()
{
    if (s_instance && s_instance.Get() != this)
    {
        // A second main scene brings a second start-up; the first one already did the work.
        platform::Log::Warning("Bootstrap: another start-up component is already running; \"" + GetNode().name +
                               "\" is removed");
        platform::Destroy(&GetNode());
        return;
    }
    s_instance = this;
    platform::DontDestroyOnLoad(&GetNode());
    platform::Engine& engine = platform::Engine::Instance();
    Listen(engine.ApplicationPauseDelivered().Connect(platform::Bind(this, &Bootstrap::FlushAfterPauseDelivered)));
    Listen(engine.ApplicationQuitDelivered().Connect(platform::Bind(this, &Bootstrap::FlushAfterQuitDelivered)));

    // 1. Save store, usage statistics and the core access.
    InitialiseStore();
    // 2. Audio.
    InitialiseAudio();
    // 3. Haptics.
    InitialiseHaptics();
    // 4. The game's nodes, in the configured order.
    ActivateSceneExecutionOrder();
}

void Bootstrap::InitialiseStore()
{
    SaveData::SaveDataInterface* project = GetComponent<SaveData::SaveDataInterface>();
    if (!project)
    {
        project = platform::FindFirstObjectOfType<SaveData::SaveDataInterface>(true);
    }
    if (!project)
    {
        platform::Log::Warning("Bootstrap: no save-data interface in the scene; only the framework buckets exist");
    }
    m_saveDataManager = std::make_unique<SaveData::SaveDataManager>(platform::PreferenceStore::Instance());
    m_saveDataManager->Initialise(project);

    m_useStatsManager = std::make_unique<Stats::UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager.get());

    Vovirare::Instance().InitialiseCoreVovirare(m_saveDataManager.get());
}

void Bootstrap::InitialiseAudio()
{
    if (s_audioStage)
    {
        m_audio = s_audioStage(*this);
    }
}

void Bootstrap::InitialiseHaptics()
{
    if (s_hapticsStage)
    {
        m_haptics = s_hapticsStage(*this);
    }
}

void Bootstrap::ActivateSceneExecutionOrder()
{
    for (std::size_t i = 0; i < m_sceneExecutionOrder.size(); ++i)
    {
        platform::Node* node = m_sceneExecutionOrder[i].Get();
        if (!node)
        {
            platform::Log::Error("Bootstrap: m_sceneExecutionOrder[" + std::to_string(i) + "] names no node");
            continue;
        }
        node->SetActive(true);
    }
}

void Bootstrap::FlushStore()
{
    if (m_saveDataManager)
    {
        m_saveDataManager->SaveAllBuckets();
    }
}

void Bootstrap::OnApplicationPause(bool paused)
{
    CoreEvents::ApplicationPauseHighPriority().Raise(paused);
    if (m_useStatsManager)
    {
        m_useStatsManager->DoOnApplicationPause(paused);
    }
    if (paused)
    {
        FlushStore();
    }
    // Local notifications would be told here; this game schedules none.
    CoreEvents::ApplicationPauseLowPriority().Raise(paused);
}

void Bootstrap::OnApplicationQuit()
{
    CoreEvents::ApplicationQuitHighPriority().Raise();
    FlushStore();
    CoreEvents::ApplicationQuitLowPriority().Raise();
}

void Bootstrap::FlushAfterPauseDelivered(bool paused)
{
    // Components after this one run their pause step after the flush above; an app killed in the background must
    // not lose what they wrote (the offline-earnings time stamp).
    if (paused && m_saveDataManager && m_saveDataManager->HasUnsavedChanges())
    {
        FlushStore();
    }
}

void Bootstrap::FlushAfterQuitDelivered()
{
    if (m_saveDataManager && m_saveDataManager->HasUnsavedChanges())
    {
        FlushStore();
    }
}

void Bootstrap::OnDestroy()
{
    if (s_instance.Get() != this)
    {
        return;
    }
    // The audio manager goes first; it stores its switches through the core access.
    m_audio.reset();
    // The haptics manager goes before the store it keeps its setting in.
    m_haptics.reset();
    // The access object must not outlive the store it points at.
    if (m_saveDataManager && Vovirare::Instance().Core().GetSaveDataManager() == m_saveDataManager.get())
    {
        Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    }
    s_instance.Reset();
}
} // namespace VXCore

PLATFORM_COMPONENT(VXCore::Bootstrap, FIELD(m_sceneExecutionOrder))
