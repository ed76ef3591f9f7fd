#pragma once

#include "Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform
{
// One (target, function) pair, a small value: the target, the member or free function it calls (kept as bytes and
// called through a typed trampoline) and, for engine objects, the liveness anchor that makes a destroyed target be
// skipped. Calling it allocates nothing. Pairs made by Bind with the same target and method compare equal.
template <class... Args> class Callback
{
  public:
    Callback() = default;

    template <class T, class U> static Callback Bind(T* target, void (U::*method)(Args...))
    {
        using Method = void (U::*)(Args...);
        static_assert(sizeof(Method) <= METHOD_BYTES, "a member function pointer larger than the callback holds");
        Callback c;
        c.m_target = static_cast<U*>(target);
        c.m_invoke = &CallMethod<U>;
        std::memcpy(c.m_method.data(), &method, sizeof(Method));
        if constexpr (std::is_base_of_v<Object, T>)
            c.m_anchor = target->Anchor();
        return c;
    }

    static Callback Function(void (*function)(Args...))
    {
        Callback c;
        c.m_invoke = &CallFunction;
        std::memcpy(c.m_method.data(), &function, sizeof(function));
        return c;
    }

    // A function object, stored once when the callback is made; it equals only its own copies.
    template <class F> static Callback Lambda(F function)
    {
        using Stored = std::decay_t<F>;
        auto stored = std::make_shared<const Stored>(std::move(function));
        Callback c;
        c.m_target = stored.get();
        c.m_invoke = &CallLambda<Stored>;
        c.m_lambda = std::move(stored);
        return c;
    }

    // A target that is already destroyed is skipped.
    void operator()(Args... args) const
    {
        if (m_anchor && !*m_anchor)
            return;
        if (m_invoke)
            m_invoke(*this, args...);
    }

    bool operator==(const Callback& other) const
    {
        return m_invoke == other.m_invoke && m_target == other.m_target && m_method == other.m_method;
    }

    explicit operator bool() const
    {
        return m_invoke != nullptr;
    }

  private:
    // Room for a member function pointer (two words in the Itanium ABI) or a free one.
    static constexpr std::size_t METHOD_BYTES = 2 * sizeof(void*);
    using Invoke = void (*)(const Callback&, Args...);

    template <class U> static void CallMethod(const Callback& c, Args... args)
    {
        void (U::*method)(Args...);
        std::memcpy(&method, c.m_method.data(), sizeof(method));
        (static_cast<U*>(const_cast<void*>(c.m_target))->*method)(args...);
    }
    static void CallFunction(const Callback& c, Args... args)
    {
        void (*function)(Args...);
        std::memcpy(&function, c.m_method.data(), sizeof(function));
        function(args...);
    }
    template <class F> static void CallLambda(const Callback& c, Args... args)
    {
        (*static_cast<const F*>(c.m_target))(args...);
    }

    const void* m_target = nullptr;
    Invoke m_invoke = nullptr;
    std::array<unsigned char, METHOD_BYTES> m_method{};
    std::shared_ptr<Object*> m_anchor;
    std::shared_ptr<const void> m_lambda;
};

template <class T, class U, class... Args> Callback<Args...> Bind(T* target, void (U::*method)(Args...))
{
    return Callback<Args...>::template Bind<T, U>(target, method);
}

// One subscription to a delegate, ended when the connection goes away (or by Disconnect), like an unsubscription:
// a raise already under way still calls it. Move-only; safe to outlive its delegate.
class Connection
{
  public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : m_delegate(std::move(other.m_delegate)), m_remove(other.m_remove), m_id(other.m_id)
    {
    }
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other)
        {
            Disconnect();
            m_delegate = std::move(other.m_delegate);
            m_remove = other.m_remove;
            m_id = other.m_id;
        }
        return *this;
    }
    ~Connection()
    {
        Disconnect();
    }

    void Disconnect()
    {
        if (m_delegate && *m_delegate)
            m_remove(*m_delegate, m_id);
        m_delegate.reset();
    }
    // True until disconnected or until the delegate is gone.
    bool Connected() const
    {
        return m_delegate && *m_delegate;
    }

  private:
    template <class...> friend class Delegate;
    using Remove = void (*)(void* delegate, std::uint64_t id);

    Connection(std::shared_ptr<void*> delegate, Remove remove, std::uint64_t id)
        : m_delegate(std::move(delegate)), m_remove(remove), m_id(id)
    {
    }

    // Holds the delegate's address while it lives, null after.
    std::shared_ptr<void*> m_delegate;
    Remove m_remove = nullptr;
    std::uint64_t m_id = 0;
};

// Ordered multicast list. A change made while a raise is under way replaces the list (copy on write), and a raise
// calls the list it began with: a listener subscribed or unsubscribed during a raise changes the next raise only, and
// raising allocates nothing. A listener destroyed mid-raise is skipped (its anchor says so); one only marked for
// destruction is still alive and is still called.
template <class... Args> class Delegate
{
  public:
    using CallbackType = Callback<Args...>;

    Delegate() = default;
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;
    Delegate(Delegate&& other) noexcept : m_list(std::move(other.m_list)), m_nextId(other.m_nextId)
    {
        TakeConnections(other);
    }
    Delegate& operator=(Delegate&& other) noexcept
    {
        if (this != &other)
        {
            ForgetConnections();
            m_list = std::move(other.m_list);
            m_nextId = other.m_nextId;
            TakeConnections(other);
        }
        return *this;
    }
    ~Delegate()
    {
        ForgetConnections();
    }

    // Appends the pair; a pair subscribed twice is called twice.
    void Subscribe(CallbackType callback)
    {
        Append(std::move(callback));
    }

    // Removes the last pair equal to callback; does nothing when there is none.
    void Unsubscribe(const CallbackType& callback)
    {
        if (!m_list)
            return;
        for (auto it = m_list->rbegin(); it != m_list->rend(); ++it)
        {
            if (it->callback == callback)
            {
                RemoveAt(static_cast<std::size_t>(std::distance(it, m_list->rend()) - 1));
                return;
            }
        }
    }

    // Subscribes the pair for as long as the connection lives.
    [[nodiscard]] Connection Connect(CallbackType callback)
    {
        const std::uint64_t id = Append(std::move(callback));
        if (!m_self)
            m_self = std::make_shared<void*>(this);
        return Connection(m_self, &RemoveById, id);
    }

    void Raise(Args... args) const
    {
        // Held for the whole raise: the handlers' changes install new lists and leave this one as it is.
        const std::shared_ptr<const List> list = m_list;
        if (!list)
            return;
        for (const Entry& entry : *list)
            entry.callback(args...);
    }

    void operator()(Args... args) const
    {
        Raise(args...);
    }
    Delegate& operator+=(CallbackType callback)
    {
        Subscribe(std::move(callback));
        return *this;
    }
    Delegate& operator-=(const CallbackType& callback)
    {
        Unsubscribe(callback);
        return *this;
    }

    void Clear()
    {
        m_list.reset();
    }
    bool Empty() const
    {
        return !m_list;
    }
    std::size_t Count() const
    {
        return m_list ? m_list->size() : 0;
    }

  private:
    struct Entry
    {
        CallbackType callback;
        std::uint64_t id;
    };
    using List = std::vector<Entry>;

    std::uint64_t Append(CallbackType callback)
    {
        const std::uint64_t id = ++m_nextId;
        // Only a list a raise still holds is copied: a level's rocks, each a listener, subscribe in one frame.
        if (!m_list)
            m_list = std::make_shared<List>();
        else if (m_list.use_count() > 1)
            m_list = std::make_shared<List>(*m_list);
        m_list->push_back({std::move(callback), id});
        return id;
    }

    void RemoveAt(std::size_t index)
    {
        if (m_list->size() == 1)
        {
            m_list.reset();
            return;
        }
        if (m_list.use_count() == 1)
        {
            m_list->erase(m_list->begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(m_list->size() - 1);
        for (std::size_t i = 0; i < m_list->size(); ++i)
            if (i != index)
                next->push_back((*m_list)[i]);
        m_list = std::move(next);
    }

    static void RemoveById(void* self, std::uint64_t id)
    {
        Delegate& delegate = *static_cast<Delegate*>(self);
        if (!delegate.m_list)
            return;
        for (std::size_t i = 0; i < delegate.m_list->size(); ++i)
        {
            if ((*delegate.m_list)[i].id == id)
            {
                delegate.RemoveAt(i);
                return;
            }
        }
    }

    void TakeConnections(Delegate& other)
    {
        m_self = std::move(other.m_self);
        if (m_self)
            *m_self = this;
    }
    void ForgetConnections()
    {
        if (m_self)
            *m_self = nullptr;
        m_self.reset();
    }

    // Changed in place while no raise holds it, replaced while one does.
    std::shared_ptr<List> m_list;
    std::uint64_t m_nextId = 0;
    // The address connections reach this delegate by; cleared when it goes.
    std::shared_ptr<void*> m_self;
};
} // namespace platform
