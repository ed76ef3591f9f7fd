#pragma once

#include "Delegate.h"
#include "Object.h"

#include "platform/routines/Routine.h"

#include <string>
#include <vector>

namespace platform
{
class Node;
class Collider;
struct Collision;

// Behaviour attached to a node. Lifecycle steps are called by the engine in the frame order.
class Component : public Object
{
  public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const
    {
        return *m_node;
    }
    const std::string& Name() const;

    bool IsEnabled() const
    {
        return m_enabled;
    }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const
    {
        return m_started;
    }
    bool IsMarkedForDestroy() const
    {
        return m_destroyMarked;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Runs the routine's first step now; later steps are resumed by the frame loop.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The type name components are registered under in data files ("" if unregistered).
    const std::string& TypeName() const;

  protected:
    virtual void Awake()
    {
    }
    virtual void OnEnable()
    {
    }
    virtual void Start()
    {
    }
    virtual void Update()
    {
    }
    virtual void LateUpdate()
    {
    }
    virtual void FixedUpdate()
    {
    }
    virtual void OnDisable()
    {
    }
    virtual void OnDestroy()
    {
    }
    virtual void OnCollisionEnter(const Collision& /*collision*/)
    {
    }
    virtual void OnTriggerEnter(Collider& /*other*/)
    {
    }
    virtual void OnApplicationPause(bool /*paused*/)
    {
    }
    virtual void OnApplicationQuit()
    {
    }

    // Keeps the connection while this component lives: it ends right after OnDestroy, so once the component's
    // destruction has begun no event reaches it (a raise already under way still may, while it is alive).
    void Listen(Connection connection)
    {
        m_connections.push_back(std::move(connection));
    }

  private:
    friend class Node;
    friend class Engine;
    friend struct Lifecycle;

    Node* m_node = nullptr;
    size_t m_slot = SIZE_MAX; // index in the engine's component list
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyMarked = false;
    bool m_destroyed = false;
    std::vector<Connection> m_connections;
};

// Lets engine services (physics, fluid, UI) deliver lifecycle callbacks.
struct Lifecycle
{
    static void CollisionEnter(Component& c, const Collision& collision)
    {
        c.OnCollisionEnter(collision);
    }
    static void TriggerEnter(Component& c, Collider& other)
    {
        c.OnTriggerEnter(other);
    }
    static void ApplicationPause(Component& c, bool paused)
    {
        c.OnApplicationPause(paused);
    }
    static void ApplicationQuit(Component& c)
    {
        c.OnApplicationQuit();
    }
};
} // namespace platform

#include "Node.h"

namespace platform
{
template <class T> T* Component::GetComponent() const
{
    return m_node->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const
{
    return m_node->GetComponents<T>();
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_node->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_node->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return m_node->GetComponentsInChildren<T>(includeInactive);
}
} // namespace platform
