#pragma once

#include "BaseBehaviour.h"

#include "core/utils/TypeNames.h"
#include "platform/scene/Engine.h"

namespace VXCore
{
// Whether the application is quitting; once set, singletons are no longer created on demand.
struct ApplicationQuitting
{
    bool quitting = false;
};

// Base of every manager: exactly one live T, reachable through Instance(), created on demand when no scene holds
// one, initialised once with Init() and kept across scene loads. T is the deriving component type.
template <class T> class SceneSingleton : public BaseBehaviour
{
  public:
    // The single T: the registered one, else the first active T in the loaded scenes, else a new one on a node named
    // after T. None while the application is quitting (or the engine is gone) and no instance exists.
    static T* Instance();

    // True when the instance was created on demand because no scene held one.
    static bool isTemporaryInstance()
    {
        return s_isTemporaryInstance;
    }

    // Forgets the instance and every flag, for a process that starts a new engine (tests).
    static void ResetStaticState()
    {
        s_instance.Reset();
        s_isInitialized = false;
        s_isQuitting = ApplicationQuitting{};
        s_isTemporaryInstance = false;
    }

  protected:
    // Start-up work of the manager; runs once per T for the life of the process.
    virtual void Init()
    {
    }

    // Registers this component as the instance, or removes it as a duplicate.
    void Awake() override;
    void OnApplicationQuit() override
    {
        s_isQuitting.quitting = true;
    }

    static inline platform::Weak<T> s_instance;
    static inline bool s_isInitialized = false;
    static inline ApplicationQuitting s_isQuitting;

  private:
    static void InitialiseOnce(T& instance);

    static inline bool s_isTemporaryInstance = false;
};

template <class T> T* SceneSingleton<T>::Instance()
{
    if (T* existing = s_instance.Get())
    {
        return existing;
    }
    // Nothing is created while quitting, nor while the engine is being torn down.
    if (s_isQuitting.quitting || platform::Engine::IsQuitting() || !platform::Engine::TryInstance())
    {
        return nullptr;
    }
    if (T* found = platform::FindFirstObjectOfType<T>())
    {
        s_instance = found;
    }
    else
    {
        s_isTemporaryInstance = true;
        platform::Node* node = platform::Node::Create(Utils::FullTypeName(typeid(T)));
        // Its creation step finds no instance yet and registers and initialises itself.
        T& created = node->AddComponent<T>();
        if (!s_instance)
        {
            s_instance = &created;
        }
    }
    T* instance = s_instance.Get();
    if (instance)
    {
        InitialiseOnce(*instance);
    }
    return instance;
}

template <class T> void SceneSingleton<T>::Awake()
{
    T* self = static_cast<T*>(this);
    if (!s_instance)
    {
        s_instance = self;
    }
    else if (s_instance.Get() != self)
    {
        // Only the duplicate component goes; its node and the node's other components stay.
        platform::DestroyImmediate(this);
        return;
    }
    InitialiseOnce(*self);
}

template <class T> void SceneSingleton<T>::InitialiseOnce(T& instance)
{
    if (s_isInitialized)
    {
        return;
    }
    platform::DontDestroyOnLoad(&instance.GetNode());
    s_isInitialized = true;
    static_cast<SceneSingleton<T>&>(instance).Init();
}
} // namespace VXCore
