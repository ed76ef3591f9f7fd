#pragma once

#include "FieldCodec.h"

#include "platform/scene/Delegate.h"

#include <string>
#include <vector>

namespace platform
{
// One designer-wired call: a method registered for a component type, on a node.
struct PersistentCall
{
    Weak<Node> target;
    std::string component;
    std::string method;
    Json argument;
};

// A designer-wired event list (a button's press, a trigger's actions) plus listeners added from code.
class EventList
{
  public:
    std::vector<PersistentCall> m_calls;

    // The designer calls in order, then the code listeners. Calls whose node is gone are skipped.
    void Invoke() const;
    void AddListener(Callback<> callback)
    {
        m_listeners.Subscribe(std::move(callback));
    }
    void RemoveListener(const Callback<>& callback)
    {
        m_listeners.Unsubscribe(callback);
    }
    void RemoveAllListeners()
    {
        m_listeners.Clear();
    }
    size_t PersistentCount() const
    {
        return m_calls.size();
    }
    size_t ListenerCount() const
    {
        return m_listeners.Count();
    }

  private:
    Delegate<> m_listeners;
};

template <> struct FieldCodec<EventList>
{
    static bool Read(const Json& j, EventList& out, LoadContext& ctx);
};
} // namespace platform
