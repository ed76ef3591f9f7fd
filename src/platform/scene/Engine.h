#pragma once

#include "Component.h"
#include "Delegate.h"
#include "Node.h"
#include "Scene.h"

#include "platform/routines/RoutineScheduler.h"

#include <memory>
#include <string>
#include <vector>

namespace platform
{
// An engine service stepped by the frame loop (physics, audio, rendering...).
class EngineModule
{
  public:
    virtual ~EngineModule() = default;
    virtual void PhysicsStep(float /*fixedDeltaTime*/)
    {
    } // frame step 3, after FixedUpdate
    virtual void PhysicsContacts()
    {
    } // frame step 3, after the step
    virtual void InputLatched()
    {
    } // frame step 4, before any Update
    virtual void AfterUpdate()
    {
    } // frame step 5, after every Update
    virtual void Render()
    {
    } // frame step 8
    virtual void EndOfFrame()
    {
    } // frame step 9, after destruction
    virtual void ApplicationPause(bool /*paused*/)
    {
    }
    virtual void ApplicationQuit()
    {
    }
};

enum class LoadSceneMode
{
    Single,
    Additive
};

// The state of a requested scene load or unload.
struct SceneOperation
{
    std::string sceneName;
    bool isDone = false;
    bool failed = false;
    std::string error; // why it failed
    Delegate<> completed;
};

// Builds a named scene's root nodes (detached); fills error and returns false when it cannot.
using SceneBuilder = bool (*)(const std::string& sceneName, std::vector<std::unique_ptr<Node>>& roots,
                              std::string& error);

// The frame loop, the scenes and the component registry. One instance at a time.
class Engine
{
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static Engine* TryInstance();
    // True while the application quits or the engine is torn down; nothing new should be created.
    static bool IsQuitting();

    // One frame of dt seconds of real time; see the numbered steps in the definition.
    void Tick(float dt);

    // Scenes
    Scene* ActiveScene();
    void SetActiveScene(Scene* scene);
    std::vector<Scene*> LoadedScenes() const; // load order; the keep-alive scene last
    Scene* FindScene(const std::string& name) const;
    Scene& CreateScene(const std::string& name); // an empty scene, at once
    std::shared_ptr<SceneOperation> RequestLoad(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> RequestUnload(const std::string& name);
    void SetSceneBuilder(SceneBuilder builder)
    {
        m_sceneBuilder = builder;
    }
    void KeepAcrossLoads(Node* root);
    bool HasPendingSceneWork() const
    {
        return !m_sceneRequests.empty();
    }

    // Modules, destroyed in reverse order of addition after the scenes.
    template <class T, class... A> T& AddModule(A&&... args);
    template <class T> T* GetModule() const;

    RoutineScheduler& Routines()
    {
        return m_routines;
    }

    // Application notifications, delivered to enabled components on active nodes.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Raised once every component and module has heard the pause (or the quit), so what they wrote is complete.
    Delegate<bool>& ApplicationPauseDelivered()
    {
        return m_applicationPauseDelivered;
    }
    Delegate<>& ApplicationQuitDelivered()
    {
        return m_applicationQuitDelivered;
    }

    template <class T> T* FindFirstObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Used by nodes and components.
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueStart(Component& component);
    void MarkForDestroy(Node* node);
    void MarkForDestroy(Component* component);
    void DestroyNow(Node* node);
    void DestroyNow(Component* component);

    size_t ComponentCount() const
    {
        return m_liveComponentCount;
    }

    // Held while lifecycle callbacks run: memory of objects destroyed meanwhile is freed only when the outermost
    // scope ends (or at the end of the frame), so no caller up the stack is left holding a freed object.
    class BusyScope
    {
      public:
        BusyScope();
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

  private:
    void ProcessSceneRequests();
    void RunStarts();
    void RunPhysics();
    template <class F> void ForEachStarted(F&& call);
    void DestroyPending();
    void DestroyScene(Scene* scene);
    void RunDestroyCallbacks(Node* node);
    static void InvalidateTree(Node* node);
    void Sweep();
    void CompactComponents();

    struct SceneRequest
    {
        std::string name;
        bool load = true;
        LoadSceneMode mode = LoadSceneMode::Additive;
        std::shared_ptr<SceneOperation> operation;
    };

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_keepAlive;
    Scene* m_activeScene = nullptr;
    int m_nextSceneHandle = 1;
    std::vector<SceneRequest> m_sceneRequests;
    SceneBuilder m_sceneBuilder = nullptr;
    Delegate<bool> m_applicationPauseDelivered;
    Delegate<> m_applicationQuitDelivered;

    std::vector<Component*> m_components;
    size_t m_liveComponentCount = 0;
    bool m_componentsDirty = false;
    std::vector<Weak<Component>> m_startQueue;
    std::vector<Weak<Node>> m_pendingNodeDestroys;
    std::vector<Weak<Component>> m_pendingComponentDestroys;
    std::vector<std::unique_ptr<Node>> m_graveyard;
    std::vector<std::pair<Node*, Component*>> m_deadComponents;
    int m_destroyDepth = 0;
    bool m_inTick = false;

    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    double m_physicsAccumulator = 0.0;
};

template <class T, class... A> T& Engine::AddModule(A&&... args)
{
    auto module = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *module;
    m_modules.push_back(std::move(module));
    return ref;
}

template <class T> T* Engine::GetModule() const
{
    for (const auto& m : m_modules)
        if (auto* t = dynamic_cast<T*>(m.get()))
            return t;
    return nullptr;
}

template <class T> T* Engine::FindFirstObjectOfType(bool includeInactive) const
{
    for (Component* c : m_components)
    {
        if (!c || c->IsMarkedForDestroy() || !c->GetNode().GetScene())
            continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->GetNode().ActiveInHierarchy())
                return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (Component* c : m_components)
    {
        if (!c || c->IsMarkedForDestroy() || !c->GetNode().GetScene())
            continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->GetNode().ActiveInHierarchy())
                out.push_back(t);
    }
    return out;
}

template <class T> T* FindFirstObjectOfType(bool includeInactive = false)
{
    return Engine::Instance().FindFirstObjectOfType<T>(includeInactive);
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    return Engine::Instance().FindObjectsOfType<T>(includeInactive);
}
} // namespace platform
